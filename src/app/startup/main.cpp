#include "app/startup/launcher.h"

int main(int argc, char** argv) {
    return qx::Startup::Launch(argc, argv);
}
