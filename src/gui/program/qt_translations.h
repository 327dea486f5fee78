// Qt's own dialogs and buttons (file and print dialogs, the print preview, the buttons of
// message boxes) in the program's language, from the translations Qt installs with the system.
#pragma once

#include <QString>

namespace zelta {

// Where the system keeps Qt's translations.
QString QtTranslationsPath();

// Makes Qt speak the language (0 English, 1 German): German loads Qt's German translations
// from `directory`, English removes them. False when they could not be loaded; Qt's texts then
// stay English and the program runs on. Asking again for the language in use does nothing.
bool UseQtTranslations(int languageIndex, const QString& directory = QtTranslationsPath());

}  // namespace zelta
