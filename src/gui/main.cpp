// zelta: the desktop tournament manager.
#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

#include "app/ini_profile.h"
#include "app/random.h"
#include "file/recovery.h"
#include "io/fs.h"
#include "model/document.h"
#include "model/turnier_app.h"
#include "print/print_folder.h"
#include "program/qt_prompter.h"
#include "program/qt_translations.h"
#include "program/startup.h"
#include "window/split_frame.h"

int main(int argc, char* argv[]) {
  QApplication qapp(argc, argv);
  zelta::IdentifyProgram();

  QString error;
  const std::optional<zelta::StartOptions> options =
      zelta::ParseCommandLine(QApplication::arguments(), error);
  constexpr const char* kUsage = "usage: zelta [--ini PATH] [--print-to DIR] [FILE.zlt]\n";
  if (!options) {
    std::fprintf(stderr, "zelta: %s\n%s", qPrintable(error), kUsage);
    return 2;
  }
  if (options->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }

  if (!options->printTo.empty()) zelta::SetPrintFolder(QFile::decodeName(options->printTo.c_str()));

  zelta::IniProfile profile(options->iniPath.empty() ? zelta::IniProfile::DefaultPath()
                                                     : options->iniPath);
  zelta::SystemClock clock;
  zelta::Random random;
  zelta::QtPrompter prompter;
  zelta::TurnierApp app(profile, prompter, clock, random);
  app.Start();
  zelta::UseQtTranslations(app.languageIndex());
  prompter.SetApp(&app);
  zelta::Document doc(app);

  // A file that cannot be opened leaves the user with a new, empty tournament.
  const zelta::FileError failed = zelta::OpenStartFile(doc, options->file);
  if (failed) prompter.Warning(*failed);

  // The unsaved state is kept beside the settings; a start without a file offers what an
  // earlier run that did not end cleanly left there.
  zelta::Recovery recovery(zelta::DirectoryOf(profile.path()), ::getpid());
  zelta::SplitFrame window(doc, prompter);
  window.SetRecovery(&recovery);
  prompter.SetParent(&window);
  window.show();
  if (options->file.empty())
    QTimer::singleShot(0, &window, [&window] { window.OfferLeftStates(); });
  return QApplication::exec();
}
