/*
 * Hands the command line to RunMain and returns its exit code.
 */
#include "app/AppMain.h"

int main(int argc, char** argv) {
    return rebound::RunMain(argc, argv);
}
