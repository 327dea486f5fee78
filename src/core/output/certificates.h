#pragma once

// The certificate data file: one "#"-separated line per player to be honoured for a range of
// final places of one discipline, appended to a text file that the certificates are printed
// from outside the program.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/check.h"
#include "io/fs.h"

namespace zelta {

class Diszi;
class Document;

struct CertificateValues {
  Diszi* discipline = nullptr;
  int fromRank = 1;
  int toRank = 3;
};

// The disciplines certificates can be made for: those with a placed entry, in list order. The
// command is enabled exactly when there is one.
std::vector<Diszi*> CertificateDisciplines(const Document& doc);
bool CertificatesEnabled(const Document& doc);

// The certificate dialog through the prompter: the discipline, then the first and the last
// rank (1..32767, proposed 1 and 3). None when the user cancels, when there is nothing to
// choose, or when the last rank is below the first.
std::optional<CertificateValues> AskCertificateValues(Document& doc);

// The lines for the values, without the header: for every rank in the range, every entry of
// that place in list order, once per player with each player standing first once (the club
// list follows the same order). Nothing for values that do not name a discipline of the
// tournament or a range that is empty.
std::string CertificateLines(const Document& doc, const CertificateValues& values);

// Appends the lines to the file, with the header line first when the file is new or empty. The
// file is written whole, so a failure leaves it as it was: kMsgCannotOpenFile with the path. The
// tournament is not changed.
Check WriteCertificates(const Document& doc, const CertificateValues& values,
                        const std::string& path, FileSystem& fs = RealFileSystem());

// The whole command: the dialog, then the file (askFile gives the chosen path, none for
// Cancel), then the writing. kCancelled when the dialog or the file choice ended it.
Check ExportCertificates(Document& doc, const std::function<std::optional<std::string>()>& askFile,
                         FileSystem& fs = RealFileSystem());

}  // namespace zelta
