// SPDX-License-Identifier: MIT

#include "BenchForm.h"

#include <QTemporaryDir>

namespace {

// The first window creates the default register file here; later ones read it, as
// every start but the first does.
QString RegisterPath() {
  static QTemporaryDir directory;
  return directory.filePath(QStringLiteral("Norbex/Biodata.txt"));
}

}  // namespace

std::unique_ptr<TForm1> MakeBenchForm(BenchPlatform& platform) {
  return std::make_unique<TForm1>(platform, RegisterPath());
}
