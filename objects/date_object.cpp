/*
 * Keeps a format and a date and rewrites the object's text lines from them whenever either
 * changes. It also registers the three published properties, with Date written only while it is
 * finite. Each setter returns early on an unchanged value, so nothing is reformatted or marked
 * changed needlessly.
 */
#include "objects/date_object.h"

#include "base/datetime.h"
#include "document/stream/class_declaration.h"
#include "document/stream/string_list.h"
#include "objects/label_date_format.h"

#include <cmath>

namespace poremi {

const ClassInfo& TLODate::staticClassInfo() {
    static const ClassInfo info = describeClass<TLODate, TLOText>("TLODate", [](auto& c) {
        c.string("Format", &TLODate::format, &TLODate::setFormat);
        // isDateStored leaves a NaN date out of the stream.
        c.floating("Date", &TLODate::date, &TLODate::setDate).stored(&TLODate::isDateStored);
        c.enumeration("UpdateFlag", &TLODate::updateFlag, &TLODate::setUpdateFlag,
                      {QStringLiteral("dufNo"), QStringLiteral("dufOpen"), QStringLiteral("dufPrint"),
                       QStringLiteral("dufSave")});
    });
    return info;
}

void TLODate::setFormat(const QString& format) {
    if (format == format_) return;
    format_ = format;
    showDate();
}

void TLODate::setDate(double date) {
    // NaN is checked separately because NaN never equals itself, so an unchanged NaN would
    // otherwise reformat on every call.
    if (date == 0 || date == date_ || (std::isnan(date) && std::isnan(date_))) return;
    date_ = date;
    showDate();
}

void TLODate::setUpdateFlag(TDateUpdateFlag flag) {
    if (flag == updateFlag_) return;
    updateFlag_ = flag;
    // The flag does not affect the shown text, so no showDate.
    changed();
}

bool TLODate::isDateStored() const { return std::isfinite(date_); }

void TLODate::showDate() {
    const QString shown = formatLabelDate(format_, date_);
    // One empty line: an empty result shows nothing rather than the placeholder of a text
    // without lines.
    TStringList lines;
    // TStringList splits the formatted text into lines.
    lines.setText(shown);
    setText(shown.isEmpty() ? QStringList{QString()} : lines.lines());
}

void TLODate::prepareForTool(const QString& toolName, const ObjectSite& site) {
    TLOText::prepareForTool(toolName, site);
    // Stamps the current moment after the base preparation; setDate redraws through showDate.
    // Auto-size applies only for the tool named "TLODate".
    setDate(toDateTimeValue(QDateTime::currentDateTime()));
    if (toolName == QLatin1String("TLODate")) setAutoSize(true);
}

}  // namespace poremi
