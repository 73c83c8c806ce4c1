#include <QApplication>

#include "window/qt_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    rachomat::QtWindow::installPolishTranslations();
    rachomat::QtWindow window;
    window.show();
    return QApplication::exec();
}
