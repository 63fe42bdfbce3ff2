/*
 * Exits with 1 when initialisation fails, otherwise runs the event loop.
 */
#include "app/CQuorvana7App.h"

int main(int argc, char** argv) {
    qv7::CQuorvana7App app(argc, argv);
    if (!app.InitInstance())
        return 1;
    return app.exec();
}
