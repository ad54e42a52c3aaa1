<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Accessibility</name>
    <message>
        <source>Ring %1</source>
        <extracomment>A cell&apos;s description: the ring it belongs to, 1 the outermost, 5 the centre.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board</source>
        <extracomment>The board&apos;s name, as a screen reader reads it: a table of 10 x 10 cells.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ten rows of ten cells in five square rings</source>
        <extracomment>The board&apos;s description, as a screen reader reads it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column %1</source>
        <extracomment>A column of the board, counted from 1 at the left.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row %1</source>
        <extracomment>A row of the board, counted from 1 at the top.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row %1, column %2: %3</source>
        <extracomment>A cell&apos;s name, as a screen reader reads it and again whenever its colour changes: its row (%1) and column (%2), both from 1 at the top left, and its colour word (%3, as translated under Colours). Order them as your language reads a place in a table.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space makes this move; the context-menu key or Shift+F10 makes it backwards.</source>
        <extracomment>A move button&apos;s description, as a screen reader reads it: Space makes the button&apos;s move, the context-menu key or Shift+F10 its inverse (what a right press does).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Colours</name>
    <message>
        <source>Red</source>
        <extracomment>A colour word: shown after a ring header (&quot;First Ring color = Red&quot;) in that colour, and read out in a cell&apos;s name (&quot;Row 3, column 5: Red&quot;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <extracomment>A colour word (palette blue, 0 0 255).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <extracomment>A colour word (palette green, 0 255 0).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <extracomment>A colour word (palette yellow, 255 255 0).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray</source>
        <extracomment>A colour word: the colour, not a name (palette grey, 128 128 128).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magenta</source>
        <extracomment>A colour word (palette magenta, 255 0 255).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyan</source>
        <extracomment>A colour word (palette cyan, 0 255 255).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <extracomment>A colour word (palette white, 255 255 255).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>This is the Real Game!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is Level 2!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is Level 3, You&apos;re GOOD!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is Level 4, You&apos;re REAL GOOD!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is Level 5, Are you Cheating?!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is Level 6, Are you For Real?!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is Level 7, NO WAY, HOW ARE YOU DOING THIS??!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is Level 8, You beat this and your a robot or something!!!</source>
        <extracomment>&quot;your&quot; stands for &quot;you&apos;re&quot;: if you beat this level, you are a robot or something.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the Pattern Game.</source>
        <extracomment>Label1&apos;s message in Pattern Play, the free mode after level 8 (menu Game &gt; Pattern Play).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>Congratulations. You Have Done The Impossible.........Solved Tessaloop.                                I Didn&apos;t Think Anyone Could Do That!!!!!!!!!!</source>
        <extracomment>The box after level 8 is solved. The 32 spaces push the second sentence onto a line of its own in most boxes; keep them before your second sentence.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaloop is Beat!!! </source>
        <extracomment>The congratulation box&apos;s title; &quot;Beat&quot; stands for &quot;beaten&quot;. Every box title ends in a space.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The object of this game is to get all the squares back to their original color.To begin the game, click the Shuffle button. This will randomly mix the colors of the entire 10 x 10 square grid.To find the original pattern use the Upper Left, Upper Right, Lower Left, Lower Right and Entire Puzzle buttons. Please note that the game is divided into four quadrants, outlined in bold. You may change the colors of the puzzle under the Menu item, Change Colors. To start the game over,  click the Reset button, which will bring the squares back to their original colors. If you have changed colors during the game, they will remain the same. To end the game, click the Exit button. The ReadMe.txt file, which goes into further detail is located on the setup disk.</source>
        <extracomment>The How to Play box: one paragraph, wrapped by the box. Name the buttons and the menu as your translation captions them (Shuffle, Upper Left ... Entire Puzzle, Reset, Exit, Change &gt; Colors), without their access keys. The English pieces join without a space after &quot;color.&quot; and &quot;grid.&quot;; write your sentences with their usual spaces. The last sentence is the game&apos;s own, although no such file comes with it: translate it as it stands.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How To Play Tessaloop </source>
        <extracomment>The How to Play box&apos;s title. Every box title ends in a space.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[options]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaloop::shell</name>
    <message>
        <source>Tessaloop, a colour puzzle of five concentric rings.</source>
        <extracomment>--help&apos;s first line after the usage.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start with a mark on every cell that tells its colour by shape (Change &gt; Shapes &gt; Color Marks).</source>
        <extracomment>--help on --color-marks; the menu path as the menus are captioned in your translation.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <extracomment>A word on the command line that is no option; %1 is that word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>The one line of a command-line mistake: %1 the program&apos;s name, %2 what was wrong (in Qt&apos;s words or the line above).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
