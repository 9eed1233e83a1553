#pragma once
// The engine library's one export, which the host calls once: it fills the
// hooks tables, stores the process's command line and starts the shell
// (Shell_Start, shell/StartGame.h, says what it returns and how it ends).
extern "C" __attribute__((visibility("default"))) int StartGame(int parameter);
