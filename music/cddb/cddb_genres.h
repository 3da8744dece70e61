#pragma once
// The genres a submission offers: the eleven CDDB categories, each with the genre names people
// commonly write in DGENRE under it.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace poremi {

struct CddbCategory {
    QString name;          // the category as the protocol names it ("rock")
    QStringList genres;    // DGENRE names filed under it
};

const QList<CddbCategory>& cddbCategories();

}  // namespace poremi
