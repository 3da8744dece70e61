/*
 * Reads untrusted bytes as every kind of gallery catalogue and sums the entries found, so each
 * parser's output is used.
 */
#include "fuzz/support/untrusted_catalogue.h"

#include "imagelib/gallery_catalogue.h"

namespace poremi::test {

int readUntrustedCatalogue(const QByteArray& bytes) {
    qsizetype read = readIllustrationCatalogue(bytes).size() + readBackgroundCatalogue(bytes).size();
    const QList<CatalogueSection> sections = readCatalogueSections(bytes);
    if (!sections.isEmpty()) read += readBackgroundCatalogue(bytes, sections.first().name).size();
    const TShadeList marks = readMarkCatalogue(bytes);
    for (const TShadeInfo& genre : marks) read += genre.files.size();
    // Adds 1 when findMark locates the first genre's last file by its picture.
    if (!marks.isEmpty() && !marks.first().files.isEmpty()) read += findMark(marks, marks.first().files.last().usedPicture()).file >= 0;
    return int(read);
}

}  // namespace poremi::test
