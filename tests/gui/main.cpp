// Runs every registered test class under one QApplication.
#include <QApplication>
#include <QTest>

#include "gui_test_support.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  int failed = 0;
  for (const auto& make : zelta::guitest::Registry()) {
    const std::unique_ptr<QObject> test = make();
    // ZELTA_GUI_TEST=Name runs only the classes whose name contains it.
    const QByteArray only = qgetenv("ZELTA_GUI_TEST");
    if (!only.isEmpty() && !QByteArray(test->metaObject()->className()).contains(only)) continue;
    failed += QTest::qExec(test.get(), argc, argv);
  }
  return failed == 0 ? 0 : 1;
}
