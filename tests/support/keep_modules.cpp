// Preloaded into the sanitizer runs of the tests with a window on Wayland: every module a process
// loads stays loaded until it exits. The leak check runs at exit and names each allocation by the
// modules on its stack; a module already closed by then (Mesa's GL driver, which the toolkit's
// Wayland plugin opens through EGL and closes as it ends) leaves only addresses, which no
// suppression can name. Built without the sanitizers, so that the compositor and the scripts the
// tests start keep running uninstrumented.

extern "C" int dlclose(void*) {
    return 0;
}
