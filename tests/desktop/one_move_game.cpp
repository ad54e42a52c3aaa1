// The game as the player starts it, but every shuffle is one fixed mix whose moves undo each other
// but the last: 16 turns of each of three quadrants (16 turns bring a quadrant back), then one
// turn of the lower left quadrant (a turn of the whole board would change no level's colours, each
// ring being of one colour). After a shuffle the focus is on the bottom "Entire  Puzzle"; Tab takes
// it to "Lower  Left", whose inverse (Shift+F10 or the context-menu key) restores the level: a
// screen-reader run climbs the eight levels to the congratulation in a few keys. For tests only;
// not installed.
#include <QApplication>

#include <vector>

#include "shell/application.h"
#include "shell/translations.h"
#include "shell/window/main_window.h"
#include "support/scripted_random.h"

namespace {

class OneMoveMixes final : public tessaloop::testing_support::ScriptedRandom {
  public:
    float draw() override {
        if (exhausted()) {
            std::vector<int> mix;
            for (int quadrant : {2, 3, 4})
                mix.insert(mix.end(), 16, quadrant);
            mix.push_back(1);
            scriptShuffle(mix);
        }
        return ScriptedRandom::draw();
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    using namespace tessaloop::shell;
    QApplication app(argc, argv);
    configureApplication();
    const Translations translations(chooseLanguage(playersLanguages()));
    OneMoveMixes random;
    MainWindow window(random);
    QObject::connect(&window, &MainWindow::programEnd, &app, [] { QCoreApplication::exit(0); });
    window.showMaximized();
    return QApplication::exec();
}
