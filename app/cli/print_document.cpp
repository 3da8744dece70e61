/*
 * Helpers shared by the command-line commands. Every option helper throws through badOption, with
 * a message naming the option, when its input is bad. openDocumentForPrint loads a document,
 * switches to a named sheet and requires a paper with at least one face.
 */
#include "app/cli/print_document.h"

#include "base/arithmetic.h"
#include "base/error.h"
#include "document/model/label_data.h"
#include "paper/paper_info.h"

#include <cmath>

#include <QtCore/QRegularExpression>

namespace poremi {

void badOption(const QString& option) {
    throw Exception(QStringLiteral("オプション %1 の値が正しくありません").arg(option));
}

std::unique_ptr<TLabelData> openDocumentForPrint(const QString& fileName, const QString& sheetName) {
    auto data = std::make_unique<TLabelData>(nullptr);
    data->loadFromFile(fileName);
    if (!sheetName.isEmpty()) {
        QStringList names;
        data->getSheetNames(names);
        const qsizetype index = names.indexOf(sheetName);
        if (index < 0) throw Exception(QStringLiteral("シート「%1」がありません").arg(sheetName));
        data->setCurrentSheet(int(index));
    }
    if (!data->paper() || data->paper()->getFaceCount() == 0)
        throw Exception(QStringLiteral("用紙が設定されていません"));
    return data;
}

// Moves index onto the value, so the caller's loop continues past it. An option at the end of the
// list, with no value after it, is rejected.
QString optionValue(const QStringList& arguments, qsizetype& index) {
    const QString& option = arguments.at(index);
    if (index + 1 >= arguments.size()) badOption(option);
    return arguments.at(++index);
}

int integerOption(const QString& option, const QString& value, int min, int max) {
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < min || number > max) badOption(option);
    return number;
}

int millimetreOption(const QString& option, const QString& value, double limit) {
    // At most one decimal place is allowed, so "1.25" is rejected while "-3" and "+0.5" pass.
    static const QRegularExpression format(QStringLiteral("^[+-]?\\d+(\\.\\d)?$"));
    if (!format.match(value).hasMatch()) badOption(option);
    const double millimetres = value.toDouble();
    if (std::abs(millimetres) > limit) badOption(option);
    // The result is in tenths of a millimetre: "12.3" gives 123. The rounding turns the product's
    // binary error into the exact whole number.
    return int(roundHalfEven(millimetres * 10));
}

}  // namespace poremi
