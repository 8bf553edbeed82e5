#pragma once

// The whole program: returns its exit code.
int RunProgram(int argc, char** argv);
// Application-wide settings made before the windows are created.
void SetUpApplication();
