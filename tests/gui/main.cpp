// Runs every registered test class under one QApplication.
#include <QApplication>
#include <QTest>

#include "gui_test_support.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  int failed = 0;
  for (const auto& make : zelta::guitest::Registry()) {
    const std::unique_ptr<QObject> test = make();
    failed += QTest::qExec(test.get(), argc, argv);
  }
  return failed == 0 ? 0 : 1;
}
