// The copy that gives PDF pages their exact size refuses what Qt's writer does not write.

#include "print/pdf_exact_page.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

namespace poremi {
namespace {

TEST(PdfExactPage, RefusesFilesNotLaidOutAsTheWriterWritesThem) {
    const QByteArray cases[] = {
        "",
        "%PDF-1.4\n1 0 obj\n<< /MediaBox [0 0 350 665] >>\nendobj\n",            // no cross-reference table
        "%PDF-1.4\nstartxref\n999999\n%%EOF\n",                                    // beyond the file
        "%PDF-1.4\nxref\n0 9999\n0000000000 65535 f \nstartxref\n9\n%%EOF\n",     // more entries than bytes
    };
    for (const QByteArray& pdf : cases) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_FALSE(writeWithExactPages(pdf, {350, 665}, {349.795, 664.724}, out)) << pdf.constData();
    }
}

TEST(PdfExactPage, CutsEachPageToTheSheetAndMovesTheTableAfterIt) {
    const QByteArray body = "%PDF-1.4\n1 0 obj\n<< /Type /Page /MediaBox [0 0 350 665] >>\nendobj\n2 0 obj\n<< >>\nendobj\n";
    const qsizetype second = body.indexOf("2 0 obj");
    const QByteArray pdf = body + "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n" +
                           QByteArray::number(second).rightJustified(10, '0') + " 00000 n \ntrailer\n<< /Size 3 >>\nstartxref\n" +
                           QByteArray::number(body.size()) + "\n%%EOF\n";
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeWithExactPages(pdf, {350, 665}, {349.795, 664.724}, out));
    const QByteArray written = out.data();
    EXPECT_TRUE(written.contains("/MediaBox [0 0.2760 349.7950 665]"));
    const qsizetype moved = written.indexOf("2 0 obj");
    EXPECT_TRUE(written.contains(QByteArray::number(moved).rightJustified(10, '0') + " 00000 n "));
    EXPECT_TRUE(written.contains("startxref\n" + QByteArray::number(written.indexOf("xref\n0 3")) + "\n"));
}

}  // namespace
}  // namespace poremi
