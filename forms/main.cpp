/*
 * Hands StartProgram to the platform runner, whose result becomes the exit status.
 */
#include "forms/startup.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, &forms::StartProgram);
}
