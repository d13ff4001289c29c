// main.cpp — the program's entry: everything happens in ProgramMain.

#include "shell/shell.h"

int main(int argc, char **argv)
{
    return ProgramMain(argc, argv);
}
