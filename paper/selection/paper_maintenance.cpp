/*
 * Maintenance operations on a loaded paper database. Each one visits papers by index through
 * getPaperCount and getPaper and writes changes back through savePaper, setExtraInfo or the paper
 * itself. Failures are reported by throwing Exception with a message text.
 */
#include "paper/selection/paper_maintenance.h"

#include "base/error.h"
#include "base/format.h"
#include "paper/database/paper_database_startup.h"
#include "paper/database/papers.h"
#include "paper/paper_info.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace poremi {

void mergeSystemPapersFrom(TPapersV2& papers, const QString& fileName) {
    // canonicalFilePath is empty for a file that does not exist. The refusal therefore fires only
    // when both paths name the same existing file, even when they are spelled differently.
    const QString source = QFileInfo(fileName).canonicalFilePath();
    if (!source.isEmpty() && source == QFileInfo(papers.fileName()).canonicalFilePath()) throw Exception(kMergeIntoItself);
    const auto other = openPaperDatabase(fileName, true);
    MergePapers(papers, *other, false, {}, true);
}

void makeAllSystemPapers(TPapersV2& papers) {
    for (int i = 0; i < papers.getPaperCount(); ++i) {
        // Read-only papers are skipped; each other paper is stored as a read-only clone through
        // savePaper.
        if (papers.getPaper(i).readOnly()) continue;
        std::unique_ptr<TPaperInfo> copy = papers.getPaper(i).clone();
        copy->setReadOnly(true);
        papers.savePaper(*copy);
    }
}

QStringList groupNamesWithUsed(const TPapersV2& papers) {
    QStringList names = papers.getGroupList();
    papers.getGroupNames(names);
    return names;
}

void clearAllUsages(TPapersV2& papers) {
    for (int i = 0; i < papers.getPaperCount(); ++i) {
        const auto record = papers.getExtraInfo(TExInfoBase::kName, papers.getPaper(i).paperName());
        auto* info = dynamic_cast<TExPaperInfo*>(record.get());
        // Papers without an extra record, or whose record is not a TExPaperInfo, are left
        // untouched.
        if (!info) continue;
        info->setPurpose(QString());
        papers.setExtraInfo(TExInfoBase::kName, *info);
    }
}

void optimizePurposes(TPapersV2& papers) {
    for (int i = 0; i < papers.getPaperCount(); ++i) papers.getPaper(i).setPurposeList(papers.purposeList());
}

void writeGroupNames(const TPapersV2& papers, const QString& fileName) {
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // part way leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly)) throw Exception(format(QStringLiteral("ファイル「%s」に書き込めませんでした"), {fileName}));
    // Each name is encoded as UTF-8 and ends with '\n', the last one included.
    for (const QString& name : groupNamesWithUsed(papers)) file.write((name + QLatin1Char('\n')).toUtf8());
    if (!file.commit()) throw Exception(format(QStringLiteral("ファイル「%s」に書き込めませんでした"), {fileName}));
}

std::pair<QString, QString> newPurposeId(const TPurposeList& list) {
    for (int n = 1; n <= 999; ++n) {
        const QString id = format(QStringLiteral("NewID%d"), {n});
        bool taken = false;
        // The test is exact and case-sensitive. With "NewID1" and "NewID2" taken, the result is
        // ("NewID3", "新規用途3").
        for (qsizetype i = 0; i < list.count() && !taken; ++i) taken = list[i].id() == id;
        if (!taken) return {id, format(QStringLiteral("新規用途%d"), {n})};
    }
    // When all 999 identifiers are taken, both strings are null.
    return {};
}

QStringList unknownPurposeIds(const TPapersV2& papers, const std::function<void(int, int)>& progress) {
    QStringList lines;
    const auto check = [&](const QString& paper, const QString& id) {
        // The lookup ignores case. An empty face purpose is reported unless the list has a purpose
        // with an empty ID.
        if (papers.purposeList().indexOfId(id) < 0) lines.append(format(QStringLiteral("%s:[%s]"), {paper, id}));
    };
    for (int i = 0; i < papers.getPaperCount(); ++i) {
        // The number is 1-based and is given before each paper is checked, so the last call is
        // (count, count).
        if (progress) progress(i + 1, papers.getPaperCount());
        const TPaperInfo& paper = papers.getPaper(i);
        // Papers that are neither matrix nor free papers are not checked.
        if (const auto* matrix = dynamic_cast<const TMatrixPaperInfo*>(&paper)) {
            check(paper.paperName(), matrix->facePurpose());
        } else if (const auto* free = dynamic_cast<const TFreePaperInfo*>(&paper)) {
            for (qsizetype f = 0; f < free->faces().count(); ++f) check(paper.paperName(), free->faces()[f].facePurpose());
        }
    }
    return lines;
}

}  // namespace poremi
