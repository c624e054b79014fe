/*
 * Creates the QApplication first, as the path queries need it; Programmstart's result becomes the
 * exit code.
 */
#include "app/start_gui.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return Programmstart(QCoreApplication::applicationDirPath(),
                         QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}
