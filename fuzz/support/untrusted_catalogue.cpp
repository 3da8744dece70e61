#include "fuzz/support/untrusted_catalogue.h"

#include "imagelib/gallery_catalogue.h"

namespace poremi::test {

int readUntrustedCatalogue(const QByteArray& bytes) {
    qsizetype read = readIllustrationCatalogue(bytes).size() + readBackgroundCatalogue(bytes).size();
    const QList<CatalogueSection> sections = readCatalogueSections(bytes);
    if (!sections.isEmpty()) read += readBackgroundCatalogue(bytes, sections.first().name).size();
    return int(read);
}

}  // namespace poremi::test
