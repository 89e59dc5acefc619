// The least a Qt Widgets program does to put a line of text on the screen. A window that shows
// text loads the font and shaping libraries that an empty one never needs; Keyloom's start-up
// is held against this too, so that what it spends beyond drawing text is seen apart.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Keyloom"));
    window.show();
    return application.exec();
}
