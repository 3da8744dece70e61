#pragma once
// Names of papers and groups of earlier releases, mapped onto the names the database holds now,
// so that a document made on an older sheet finds its paper again.

#include <QtCore/QStringList>

namespace poremi {

class TPapersV2;

class OldPaperNames {
public:
    OldPaperNames() = default;
    // GlobalInfo's V1ToV2PaperInfo, V2ToV3PaperInfo and V2ToV3GroupInfo.
    explicit OldPaperNames(const TPapersV2& papers);

    // Through the first release's table when it names the paper; then through the second's, or,
    // when that has no entry, without everything up to and including the first blank.
    QString mappedName(const QString& name) const;
    // Through the group table; unchanged without an entry.
    QString mappedGroup(const QString& group) const;

private:
    QStringList v1ToV2_;
    QStringList v2ToV3_;
    QStringList v2ToV3Group_;
};

}  // namespace poremi
