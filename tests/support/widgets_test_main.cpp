#include <QApplication>

#include "qt_test_main.h"

int main(int argc, char** argv) { return vex::test::runTests<QApplication>(argc, argv); }
