#include "merge/search_key.h"

#include <QtCore/QCollator>

namespace poremi {

// Compares texts in Japanese collation with case ignored. The collator is built on the first call
// and reused by every later call.
int compareIgnoringCase(const QString& a, const QString& b) {
    static const QCollator collator = [] {
        QCollator made{QLocale(QLocale::Japanese, QLocale::Japan)};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator.compare(a, b);
}

}  // namespace poremi
