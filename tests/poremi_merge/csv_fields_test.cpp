// Splitting and joining the fields of merge records, and finding the records of a file.

#include "base/text_file_encoding.h"
#include "merge/csv_fields.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

struct SplitCase {
    const char* name;
    QString line;
    QStringList fields;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesTheFields) {
    EXPECT_EQ(splitCsvFields(GetParam().line), GetParam().fields);
}

const SplitCase kSplitCases[] = {
    {"quoted_field_with_doubled_quotes_and_comma", QStringLiteral("a,\"b\"\"x\"\",c\",,d"),
     {"a", "b\"x\",c", "", "d"}},
    {"trailing_comma_adds_no_field", QStringLiteral("a,"), {"a"}},
    {"leading_comma_gives_an_empty_field", QStringLiteral(",a"), {"", "a"}},
    {"tab_ends_a_field", QStringLiteral("a\tb"), {"a", "b"}},
    {"blanks_stay", QStringLiteral(" a , b"), {" a ", " b"}},
    {"empty_line", QString(), {}},
    {"only_control_characters", QStringLiteral("\t\x01\x1F"), {}},
    {"text_after_a_closing_quote_is_a_field", QStringLiteral("\"a\"b,c"), {"a", "b", "c"}},
    {"quote_inside_a_field_is_text", QStringLiteral("a\"b,c"), {"a\"b", "c"}},
    {"unterminated_quote_runs_to_the_end", QStringLiteral("\"a,b"), {"a,b"}},
    {"quoted_line_break_stays", QStringLiteral("\"1\r\n2\",x"), {"1\r\n2", "x"}},
    {"two_empty_quotes", QStringLiteral("\"\""), {""}},
    {"nul_ends_a_field", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), {"a", "b"}},
    {"japanese", QStringLiteral("表示,ソフト,\"能力,\""), {"表示", "ソフト", "能力,"}},
};

INSTANTIATE_TEST_SUITE_P(Fields, SplitTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvJoin, QuotesOnlyWhatNeedsIt) {
    const struct {
        QStringList fields;
        QString line;
    } cases[] = {
        {{"a b", "c"}, QStringLiteral("\"a b\",c")},
        {{""}, QStringLiteral("\"\"")},
        {{"", "x"}, QStringLiteral(",x")},
        {{"x", ""}, QStringLiteral("x,\"\"")},
        {{"say \"hi\"", "1,2"}, QStringLiteral("\"say \"\"hi\"\"\",\"1,2\"")},
        {{"1\r\n2"}, QStringLiteral("\"1\r\n2\"")},
        {{"表", "ソ"}, QStringLiteral("表,ソ")},
    };
    for (const auto& c : cases) EXPECT_EQ(joinCsvFields(c.fields), c.line) << c.line.toStdString();
}

// What one join writes, the split reads back, whatever the fields hold.
TEST(CsvJoin, SplitReadsBackWhatJoinWrote) {
    const QStringList fields{"a", "b c", "\"", ",", "", "x\ny", "\t", "表\\ソ", ""};
    EXPECT_EQ(splitCsvFields(joinCsvFields(fields)), fields);
    const CsvDialect tsv{QLatin1Char('\t')};
    EXPECT_EQ(splitCsvFields(joinCsvFields(fields, tsv), tsv), fields);
}

TEST(CsvDialect, TabSeparatedFilesKeepCommasAndEmptyFields) {
    const CsvDialect tsv = CsvDialect::forFileName(QStringLiteral("data.TSV"));
    EXPECT_EQ(tsv.separator, QLatin1Char('\t'));
    EXPECT_EQ(splitCsvFields(QStringLiteral("a,b\t\tc"), tsv), (QStringList{"a,b", "", "c"}));
    EXPECT_EQ(CsvDialect::forFileName(QStringLiteral("data.csv")).separator, QLatin1Char(','));
}

TEST(CsvRecords, EndAtLineBreaksOutsideQuotes) {
    const QString text = QStringLiteral("a,\"1\r\n2\"\r\nb\rc\n\nd,\"x\ny\"z\n");
    EXPECT_EQ(csvRecords(text), (QStringList{"a,\"1\r\n2\"", "b", "c", "", "d,\"x\ny\"z"}));
    EXPECT_EQ(csvRecords(QStringLiteral("a\r\n")), QStringList{"a"});
    EXPECT_EQ(csvRecords(QStringLiteral("x\"y\nz")), (QStringList{"x\"y", "z"})) << "a quote inside a field opens nothing";
}

// CP932 trail bytes that equal "\" (0x5C) belong to their character; a lone lead byte before a
// comma does not swallow it.
TEST(CsvRecords, Cp932TrailBytesAreNoSeparators) {
    const QByteArray bytes("\x95\x5C,\x83\x5C\x83\x74\x83\x67,\x81,x\r\n", 15);
    const DecodedTextFile decoded = decodeTextFile(bytes);
    EXPECT_EQ(decoded.encoding, TextFileEncoding::Cp932);
    const QStringList records = csvRecords(decoded.text);
    ASSERT_EQ(records.size(), 1);
    const QStringList fields = splitCsvFields(records[0]);
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields[0], QStringLiteral("表"));
    EXPECT_EQ(fields[1], QStringLiteral("ソフト"));
    EXPECT_EQ(fields[3], QStringLiteral("x"));
}

}  // namespace
}  // namespace poremi
