#pragma once
// The index of the template collection ("Data\Template\Template.dat"): an ini file with one
// section per face type, whose "Name" lists the genres shown to the user and "Dir" their
// folders (same order, relative to the index's folder).

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace poremi {

class TTemplateGroup {
public:
    // Larger index files are refused as damaged.
    static constexpr qint64 kMaxIndexSize = 1 << 20;

    // Reads the index file; an empty name or a missing or unreadable file sets notFound and
    // leaves no sections.
    void open(const QString& indexFile);
    // The index read from bytes (UTF-8 or CP932) as if it lay in folder.
    void read(const QByteArray& bytes, const QString& folder);
    bool notFound() const { return notFound_; }

    const QString& section() const { return section_; }
    void setSection(const QString& section) { section_ = section; }

    // The face types the index has sections for, in its order.
    QStringList sections() const;
    // The section's genres, blanks around them removed; sections and keys match ignoring case.
    QStringList genres(const QString& section) const;
    // The i-th folder of the section joined to the index's folder; empty when there is none.
    QString folder(const QString& section, int i) const;

private:
    struct Section {
        QString name;
        QStringList genres;
        QStringList folders;
    };
    qsizetype indexOf(const QString& section) const;
    const Section* find(const QString& section) const;

    QList<Section> sections_;
    QString indexFolder_;
    QString section_;
    bool notFound_ = true;
};

}  // namespace poremi
