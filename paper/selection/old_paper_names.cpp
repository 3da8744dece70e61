/*
 * Maps names of earlier releases onto current ones through three "name=value" tables, which are
 * read from the database's global info once at construction and looked up with nameValue.
 */
#include "paper/selection/old_paper_names.h"

#include "paper/database/papers.h"
#include "paper/selection/papers_ui.h"

namespace poremi {

OldPaperNames::OldPaperNames(const TPapersV2& papers) {
    papers.readGlobalInfo(QStringLiteral("V1ToV2PaperInfo"), v1ToV2_);
    papers.readGlobalInfo(QStringLiteral("V2ToV3PaperInfo"), v2ToV3_);
    papers.readGlobalInfo(QStringLiteral("V2ToV3GroupInfo"), v2ToV3Group_);
}

QString OldPaperNames::mappedName(const QString& name) const {
    QString result = name;
    // isNull tells a missing entry from an empty value, so an entry "X=" maps X to an empty name.
    if (const QString v2 = nameValue(v1ToV2_, result); !v2.isNull()) result = v2;
    if (const QString v3 = nameValue(v2ToV3_, result); !v3.isNull()) return v3;
    const qsizetype blank = result.indexOf(QLatin1Char(' '));
    // A name in neither table, such as "Maker 123", becomes "123".
    return blank < 0 ? result : result.mid(blank + 1);
}

QString OldPaperNames::mappedGroup(const QString& group) const {
    const QString mapped = nameValue(v2ToV3Group_, group);
    return mapped.isNull() ? group : mapped;
}

}  // namespace poremi
