#pragma once
// The merge of one print run (or one showing of a sheet): label k of the run takes the record
// at view position k of the merge database, and every numbering object shows number k.

#include <QtCore/QList>
#include <QtCore/QString>

namespace poremi {

class TCsvDB;
class TDOList;
class TDrawObject;
class TPrintSite;

class MergeRun {
public:
    // Without a loaded database, insertion objects keep what they show; numbers still count.
    explicit MergeRun(TCsvDB* db);

    // Gives the objects of one label (groups included) their record and number. Labels beyond
    // the last record get empty values.
    void applyRecord(TDOList& objects, qint64 labelCounter);

    // Makes every label the site places take its record and number from this run.
    void attachTo(TPrintSite& site);

    // Whether an object (or a group holding one) shows a record or a number, so that it looks
    // different on every label.
    static bool changesPerLabel(const TDrawObject& object);

    // The records (numbered from 1) whose picture file did not load, each once, in order.
    const QList<qint64>& failedPictureRecords() const { return failedPictures_; }
    // What to tell the user at the end of the run; empty when every picture loaded.
    QString failureMessage() const;

private:
    TCsvDB* db_;
    QString pictureFolder_;
    QList<qint64> failedPictures_;
};

}  // namespace poremi
