#pragma once
// The search of the paper selection: paper names and search texts compared in one normalised
// form (upper case, full width, katakana), the extra search keys of the database, and part
// numbers found with or without their separators ("A-ONE 51165" ≈ "AONE51165").

#include <QtCore/QStringList>

namespace poremi {

// Upper case, then half width to full width, then hiragana to katakana.
QString normalizedPaperText(const QString& text);

class PaperSearch {
public:
    // extraKeys: GlobalInfo's SearchExtKeyInfo, line pairs of a key and its alternative text.
    explicit PaperSearch(QStringList extraKeys = {});

    // The text of a search; an empty text lists every paper.
    void setText(const QString& text);
    // The normalised search text; empty while nothing is searched.
    const QString& text() const { return text_; }
    bool isActive() const { return !text_.isEmpty(); }

    // The normalised name contains the search text (also when both are read without blanks,
    // hyphens, dots, slashes, underscores and middle dots), or the search text is a key of the
    // extra keys and the name contains its alternative.
    bool matches(const QString& paperName) const;

private:
    QStringList extraKeys_;
    QString text_;
    QString bareText_;
    QString alternative_;
};

}  // namespace poremi
