// SPDX-License-Identifier: MIT
// The program of a README's CMake block: shows a panel, or the form
// mainwindow.ui when the block has uic compile it.
#include <ballrun/runwatch.h>

#include <QApplication>
#include <QMainWindow>

#if __has_include("ui_mainwindow.h")
#include "ui_mainwindow.h"
#endif

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
#if __has_include("ui_mainwindow.h")
    Ui::MainWindow form;
    form.setupUi(&window);
#else
    window.setCentralWidget(new Runwatch);
#endif
    window.show();
    return 0;
}
