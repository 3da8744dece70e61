#pragma once
// The tools of the hidden maintenance mode with which the shipped database is prepared: merging
// another database's system papers, the group, maker and purpose lists, making every paper a
// system paper, clearing the usage texts, and checking the purposes the papers use.

#include <QtCore/QStringList>
#include <functional>
#include <utility>

namespace poremi {

class TPapersV2;
class TPurposeList;

inline const QString kMergeIntoItself = QStringLiteral("このファイルは、現在の保存先です");

// The system papers of the database file (with their extra records), its release number,
// maker and group lists and lookup tables. Merging the database into itself is refused with
// kMergeIntoItself.
void mergeSystemPapersFrom(TPapersV2& papers, const QString& fileName);
// Every user paper saved again as a system paper.
void makeAllSystemPapers(TPapersV2& papers);
// The group list, then every group the papers use that it lacks.
QStringList groupNamesWithUsed(const TPapersV2& papers);
// Every paper's maker record stored again without its usage text.
void clearAllUsages(TPapersV2& papers);
// Every loaded paper takes a copy of the database's purpose list (written with the paper the
// next time it is saved).
void optimizePurposes(TPapersV2& papers);
// groupNamesWithUsed as a text file, one name a line; the file is replaced only when complete.
void writeGroupNames(const TPapersV2& papers, const QString& fileName);

// The first "NewID%d" (n = 1 to 999) no purpose has, with its display name "新規用途%d"; empty
// when all are taken.
std::pair<QString, QString> newPurposeId(const TPurposeList& list);
// "paper:[ID]" for every face purpose of every paper that the database's purpose list lacks
// (a matrix paper once, a free paper once a face). progress is told (number, count).
QStringList unknownPurposeIds(const TPapersV2& papers, const std::function<void(int, int)>& progress = {});

}  // namespace poremi
