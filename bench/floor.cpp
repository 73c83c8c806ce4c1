// The toolkit's floor for start-up: a Qt Widgets window of the calculator's size and caption,
// either empty or with one push button showing a caption. Built with the calculator's flags.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Rachomat Tryb Normalny"));
    window.setFixedSize(749, 306);
#ifdef FLOOR_BUTTON
    auto* button = new QPushButton(QStringLiteral("o programie"), &window);
    button->setGeometry(632, 248, 81, 17);
#endif
    window.show();
    return QApplication::exec();
}
