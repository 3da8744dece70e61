/*
 * setText normalises the search text once and derives its bare form and its extra-key alternative.
 * matches then brings each paper name into the same form. A new search must go through setText
 * before matches, since all three texts are derived there.
 */
#include "paper/selection/paper_search.h"

#include "render/text/char_conversion.h"

namespace poremi {
namespace {

bool isSeparator(QChar c) {
    switch (c.unicode()) {
    case u' ': case u'\t': case 0x3000:            // blanks
    case 0xFF0D: case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2212:  // hyphens
    case 0xFF0E: case 0xFF0F: case 0xFF3F: case 0x30FB:  // dot, slash, underscore, middle dot
        return true;
    default:
        return false;
    }
}

// The normalised text without its separators.
QString bare(const QString& normalized) {
    QString out;
    out.reserve(normalized.size());
    for (QChar c : normalized)
        if (!isSeparator(c)) out.append(c);
    return out;
}

}  // namespace

QString normalizedPaperText(const QString& text) { return hiraToKata(hanToZen(text.toUpper())); }

PaperSearch::PaperSearch(QStringList extraKeys) : extraKeys_(std::move(extraKeys)) {}

void PaperSearch::setText(const QString& text) {
    text_ = normalizedPaperText(text);
    bareText_ = bare(text_);
    alternative_.clear();
    // The condition i + 1 < size skips a trailing key that has no alternative. Keys are compared
    // with the normalised text, and the first match wins.
    for (qsizetype i = 0; i + 1 < extraKeys_.size(); i += 2) {
        if (extraKeys_.at(i).compare(text_, Qt::CaseInsensitive) == 0) {
            alternative_ = extraKeys_.at(i + 1);
            break;
        }
    }
}

bool PaperSearch::matches(const QString& paperName) const {
    if (text_.isEmpty()) return true;
    const QString name = normalizedPaperText(paperName);
    if (name.contains(text_)) return true;
    // The bare test is skipped when the search text holds only separators, since an empty bare
    // text would match every name.
    if (!bareText_.isEmpty() && bare(name).contains(bareText_)) return true;
    // The alternative is compared as it stands in the extra keys, without normalisation.
    return !alternative_.isEmpty() && name.contains(alternative_);
}

}  // namespace poremi
