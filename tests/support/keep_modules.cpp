// Preloaded into the sanitizer runs of the tests with a window on Wayland, on a Qt before 6.8:
// every module a process loads stays loaded until it exits. The leak check runs at exit and names
// each allocation by the modules on its stack; a module already closed by then (Mesa's GL driver,
// which those Qt versions' Wayland plugin opens through EGL for the title bar and closes as it
// ends) leaves only addresses, which no suppression can name. Qt 6.8 and later load no driver for
// a window that paints in shared memory, and the runs need no preload there. Built without the
// sanitizers, so that the compositor and the scripts the tests start keep running uninstrumented.

extern "C" int dlclose(void*) {
    return 0;
}
