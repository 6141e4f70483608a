#include "tests/support/pdf_pages.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>

namespace testing_qt {

namespace {
// The standard output of a poppler tool; empty when it fails.
QByteArray run(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return {};
  return process.readAllStandardOutput();
}
}  // namespace

std::string PdfText(const std::string& pdf) {
  return run("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}).toStdString();
}

QImage PdfPage(const std::string& pdf, int dpi) {
  QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QString prefix = dir.filePath("page");
  run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile",
                   QString::fromStdString(pdf), prefix});
  return QImage(prefix + ".png");
}

QSizeF PdfPageSize(const std::string& pdf) {
  const QString info = QString::fromUtf8(run("pdfinfo", {QString::fromStdString(pdf)}));
  const QRegularExpressionMatch m = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

int CountPixels(const QImage& page, unsigned rgb, int tolerance) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  const QImage image = page.convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (std::abs(qRed(line[x]) - r) <= tolerance && std::abs(qGreen(line[x]) - g) <= tolerance &&
          std::abs(qBlue(line[x]) - b) <= tolerance)
        ++count;
    }
  }
  return count;
}

}  // namespace testing_qt
