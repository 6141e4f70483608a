// What a PDF file shows, read with poppler-utils (pdftotext, pdftoppm,
// pdfinfo; scripts/setup.sh installs them): its text, a page rendered as a
// picture, the page size.
#pragma once

#include <QImage>
#include <QSizeF>
#include <string>

namespace testing_qt {

// The text of every page in reading order; empty when the file cannot be read.
std::string PdfText(const std::string& pdf);
// The first page at `dpi` dots per inch; a null image when it cannot be read.
QImage PdfPage(const std::string& pdf, int dpi = 50);
// The first page's size in points; empty when it cannot be read.
QSizeF PdfPageSize(const std::string& pdf);
// How many pixels of `page` have exactly the colour `rgb` (0xRRGGBB) give or take `tolerance` per channel.
int CountPixels(const QImage& page, unsigned rgb, int tolerance = 0);

}  // namespace testing_qt
