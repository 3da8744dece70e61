/*
 * Fills each label's insertion objects with the record for its counter and gives each numbering
 * that counter, walking into groups. It also notes the labels whose picture failed to load.
 * attachTo hooks applyRecord into a print site. The failure list feeds the message shown at the
 * end of the run.
 */
#include "merge/merge_run.h"

#include "document/model/group_object.h"
#include "document/model/object_list.h"
#include "merge/csv_db.h"
#include "objects/insertion_objects.h"
#include "objects/numbering_object.h"
#include "print/print_site.h"

#include <QtCore/QFileInfo>

#include <algorithm>

namespace poremi {
namespace {

// State shared through the recursion over one label; any member can raise pictureFailed.
struct LabelValues {
    const QStringList* record;  // none without a loaded database
    qint64 counter;
    const QString& pictureFolder;
    bool pictureFailed = false;
};

void applyTo(TDrawObject* object, LabelValues& values) {
    if (auto* group = dynamic_cast<TDOGroup*>(object)) {
        for (TDrawObject* member : group->members()) applyTo(member, values);
        return;
    }
    // Numbering counts even when there is no record.
    if (auto* numbering = dynamic_cast<TLONumbering*>(object)) numbering->setCurNumber(values.counter);
    auto* insertion = dynamic_cast<IDOInsertion*>(object);
    // Without a database the record pointer is null and insertion objects keep their text.
    if (!insertion || !values.record) return;
    auto* image = dynamic_cast<TLOInsImage*>(object);
    // The folder is set before the text, and failure is read only after the text is set.
    if (image) image->setPictureFolder(values.pictureFolder);
    // A field index beyond the record gives an empty string.
    insertion->setInsertionText(values.record->value(insertion->insertionField()));
    if (image && image->pictureFailed()) values.pictureFailed = true;
}

}  // namespace

MergeRun::MergeRun(TCsvDB* db) : db_(db && db->loaded() ? db : nullptr) {
    // Relative picture names are found beside the merge file.
    if (db_ && !db_->fileName().isEmpty()) pictureFolder_ = QFileInfo(db_->fileName()).absolutePath();
}

void MergeRun::applyRecord(TDOList& objects, qint64 labelCounter) {
    QStringList record;
    // Counters outside 0 to recordCount−1 leave the record empty; for example, with 3 records
    // counter 3 gets blanks.
    if (db_ && labelCounter >= 0 && labelCounter < db_->recordCount()) record = db_->recordAt(int(labelCounter));
    LabelValues values{db_ ? &record : nullptr, labelCounter, pictureFolder_};
    for (TDrawObject* object : objects.items()) applyTo(object, values);
    // Stored from 1; a label already last in the list is not added again, so applying counter 4
    // twice keeps a single 5.
    if (values.pictureFailed && (failedPictures_.isEmpty() || failedPictures_.last() != labelCounter + 1))
        failedPictures_.append(labelCounter + 1);
}

void MergeRun::attachTo(TPrintSite& site) {
    // The hook captures this, so the run must outlive the site's placing of labels.
    site.beforePlacing = [this](TDOList& objects, qint64 counter) { applyRecord(objects, counter); };
    site.changesPerLabel = &MergeRun::changesPerLabel;
}

bool MergeRun::changesPerLabel(const TDrawObject& object) {
    if (const auto* group = dynamic_cast<const TDOGroup*>(&object)) {
        const auto members = group->members();
        return std::any_of(members.begin(), members.end(),
                           [](const TDrawObject* member) { return changesPerLabel(*member); });
    }
    // Only insertions and numberings vary from label to label.
    return dynamic_cast<const IDOInsertion*>(&object) || dynamic_cast<const TLONumbering*>(&object);
}

QString MergeRun::failureMessage() const {
    if (failedPictures_.isEmpty()) return {};
    QStringList numbers;
    for (const qint64 record : failedPictures_) numbers.append(QString::number(record));
    // For example, failures on records 2 and 5 list as "2, 5".
    return QStringLiteral("次のレコードの差込みイラストを読み込めませんでした\r\nレコード: %1").arg(numbers.join(QStringLiteral(", ")));
}

}  // namespace poremi
