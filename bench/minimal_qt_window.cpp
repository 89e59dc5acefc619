// The least a Qt Widgets program does to put a window on the screen. Keyloom's start-up time
// and memory are held against it: what Keyloom spends beyond it is its own, not Qt's.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    return application.exec();
}
