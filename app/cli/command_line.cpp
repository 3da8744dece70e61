/*
 * Dispatches the windowless mode. When the first argument starts with "--", it is matched against
 * a fixed table of commands, and the match runs inside an offscreen QGuiApplication with the
 * remaining arguments. The same table feeds the help text, so its order is the order printed. A
 * thrown Exception becomes a message on stderr with exit code 2 for UsageError and 1 for anything
 * else, and an unknown option also exits 2.
 */
#include "app/cli/command_line.h"

#include "app/cli/commands.h"
#include "app/module/main_data_module.h"
#include "base/error.h"

#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <cstdio>

namespace poremi {
namespace {

// Prints the window-mode usage first, then each command's usage line with its summary indented
// below it.
int printHelp(const QStringList&) {
    QTextStream out(stdout);
    out << "poremi [FILE]\n";
    for (const CommandLineCommand& command : commandLineCommands()) {
        out << "poremi " << command.usage << "\n    " << command.summary << "\n";
    }
    return 0;
}

}  // namespace

const QList<CommandLineCommand>& commandLineCommands() {
    // Built once on the first call and shared by the dispatcher and the help. Each option string
    // must equal argv[1] exactly, and each entry names the run function it calls.
    static const QList<CommandLineCommand> commands = {
        {QStringLiteral("--version"), QStringLiteral("--version"), QStringLiteral("アプリケーション名とバージョンを表示します"), runVersionCommand},
        {QStringLiteral("--list-papers"), QStringLiteral("--list-papers [TEXT] [--genre GENRE]"),
         QStringLiteral("用紙の一覧を表示します（TEXTで用紙名・型番・メーカー・用途を、GENRE（「CDケース」など用紙の選択のジャンル名）でジャンルを絞り込みます）"),
         runListPapersCommand},
        {QStringLiteral("--list-templates"), QStringLiteral("--list-templates [FACE]"),
         QStringLiteral("テンプレート集の一覧を表示します（名前・ラベルの種類・形・縦横の区分（0 正方形、1 横長、2 縦長）・ジャンル・ファイル、"
                        "FACE（CD、CDCover、CDCaseTray など）でラベルの種類を絞り込みます）"),
         runListTemplatesCommand},
        {QStringLiteral("--new"), QStringLiteral("--new OUT.lbx --paper NAME [--landscape]"),
         QStringLiteral("指定した用紙の新しいラベルデータを作ります（--landscape で横長）"), runNewDocumentCommand},
        {QStringLiteral("--import-glabels-template"), QStringLiteral("--import-glabels-template FILE.xml [--part PART]"),
         QStringLiteral("gLabelsの用紙定義をユーザー用紙として取り込み、取り込んだ用紙名を表示します（PART で型番を指定します）"),
         runImportTemplateCommand},
        {QStringLiteral("--update-papers"), QStringLiteral("--update-papers [URL] [--check]"),
         QStringLiteral("用紙情報をインターネットから更新し、追加・更新した用紙の数を表示します（URL はアップデートファイル（.vup）、--check は最新の版を表示するだけ）"),
         runUpdatePapersCommand},
        {QStringLiteral("--info"), QStringLiteral("--info FILE"),
         QStringLiteral("ラベルデータの内容（シート・用紙・ラベルごとのオブジェクトとプレビュー）を表示します"), runInfoCommand},
        {QStringLiteral("--dump"), QStringLiteral("--dump FILE [PATH]"),
         QStringLiteral("複合ファイルの構成を表示します（PATH を指定するとそのストリームの内容を表示します）"), runDumpCommand},
        {QStringLiteral("--thumbnail"), QStringLiteral("--thumbnail FILE PNG [SIZE]"),
         QStringLiteral("ラベルデータの今のラベルを縮小画像（PNG）にします"), runThumbnailCommand},
        {QStringLiteral("--print"), QStringLiteral("--print DOC.lbx [--printer NAME | --pdf OUT.pdf] [--copies N] [--faces 1,3,5] [--first N] [--offset X,Y] [--outlines] [--cut-lines] [--paper-images] [--calibration] [--sheet NAME] [--merge DATA.csv [--header] [--records A-B] [--copies-column NAME]]"),
         QStringLiteral("ラベルシートを印刷します（ラベルの番号は1から、位置調整はmm、--paper-images は用紙柄、--calibration は位置調整用シート、--merge はCSVデータを1ラベルに1件ずつ差し込み、--copies がなければ全件に要る枚数を印刷）"), runPrintCommand},
        {QStringLiteral("--export-png"), QStringLiteral("--export-png DOC.lbx OUT.png [--dpi N] [--sheet NAME] [--background white] [--paper-images] [--merge DATA.csv [--header] [--records A-B] [--copies-column NAME]]"),
         QStringLiteral("ラベルシートを画像に書き出します（既定は254dpi、1ピクセル0.1mm、--merge のときはシートごとに OUT-001.png, OUT-002.png, …）"), runExportPngCommand},
        {QStringLiteral("--list-printers"), QStringLiteral("--list-printers"), QStringLiteral("プリンタの一覧を表示します（* は通常使うプリンタ）"), runListPrintersCommand},
        {QStringLiteral("--albums"), QStringLiteral("--albums [TEXT]"),
         QStringLiteral("アルバムデータベースの一覧を表示します（番号・タイトル・アーティスト・曲数、TEXTで絞り込みます）"), runAlbumsCommand},
        {QStringLiteral("--album"), QStringLiteral("--album N"), QStringLiteral("N番目のアルバムを表示します"), runAlbumCommand},
        {QStringLiteral("--albums-export"), QStringLiteral("--albums-export OUT.csv [--utf8] [--no-header] [--no-album-lines]"),
         QStringLiteral("すべてのアルバムをCSVファイルに書き出します（既定はシフトJIS）"), runAlbumsExportCommand},
        {QStringLiteral("--albums-import"), QStringLiteral("--albums-import IN.csv [--map NO,TITLE,TIME,ARTIST,ALBUM]"),
         QStringLiteral("CSVファイルのアルバムをデータベースに追加します（--map は各項目の列番号、0は使わない、既定は1,2,3,4,5）"),
         runAlbumsImportCommand},
        {QStringLiteral("--album-from"), QStringLiteral("--album-from (FOLDER | FILE.m3u | FILE.m3u8) [--literal-names] [--save]"),
         QStringLiteral("フォルダの音楽ファイルのタグかプレイリストからアルバムを作って表示します（--literal-names はファイル名・フォルダ名から"
                        "アーティストを読みません、--save はデータベースに追加します）"),
         runAlbumFromCommand},
        {QStringLiteral("--list-drives"), QStringLiteral("--list-drives"), QStringLiteral("CDドライブの一覧を表示します"), runListDrivesCommand},
        {QStringLiteral("--read-cd"), QStringLiteral("--read-cd [DEVICE | FILE.cue | FILE.toc] [--save]"),
         QStringLiteral("CDのCD TEXTと曲の長さ（またはキューシートかcdrdaoのTOCファイルの内容）をアルバムとして表示します（指定がなければCD TEXTのある最初の"
                        "ドライブ、--save はデータベースに追加します）"),
         runReadCdCommand},
        {QStringLiteral("--cddb-lookup"), QStringLiteral("--cddb-lookup (DEVICE | FILE.cue) [--server URL] [--email ADDRESS] [--choose N] [--save]"),
         QStringLiteral("CDをCDDB（gnudb）で検索してアルバムを表示します（候補が複数のときは一覧を表示して終了コード3、--choose N でN番目を選びます、--save はデータベースに追加します）"),
         runCddbLookupCommand},
        {QStringLiteral("--musicbrainz-lookup"), QStringLiteral("--musicbrainz-lookup (DEVICE | FILE.cue) [--server URL] [--choose N] [--save]"),
         QStringLiteral("CDをMusicBrainzで検索してアルバムを表示します（候補が複数のときは一覧を表示して終了コード3、--choose N でN番目を選びます、--save はリリースIDとともにデータベースに追加します）"),
         runMusicBrainzLookupCommand},
        {QStringLiteral("--cover-art"), QStringLiteral("--cover-art RELEASE-MBID OUT.jpg [--server URL]"),
         QStringLiteral("MusicBrainzのリリースの表紙画像をCover Art Archiveから取得して保存します"), runCoverArtCommand},
        {QStringLiteral("--make-label"),
         QStringLiteral("--make-label --paper NAME --template FILE.lbx (--from DEVICE | --from FILE.cue | --from FOLDER | --from PLAYLIST | --album N) (--out DOC.lbx | --pdf OUT.pdf)"),
         QStringLiteral("テンプレートを用紙の合うラベルすべてに置き、ウイザード文字をCD TEXT・キューシート・フォルダの音楽ファイル・プレイリスト・アルバムの情報で埋めて、保存するか印刷します"),
         runMakeLabelCommand},
        {QStringLiteral("--help"), QStringLiteral("--help"), QStringLiteral("この説明を表示します"), printHelp},
    };
    return commands;
}

std::optional<int> runCommandLine(int argc, char** argv) {
    // No argument, or a first argument not starting with "--" (such as a file to open), returns
    // nothing so the caller starts the window.
    if (argc < 2 || !QByteArray(argv[1]).startsWith("--")) return std::nullopt;
    const QString option = QString::fromLocal8Bit(argv[1]);
    for (const CommandLineCommand& command : commandLineCommands()) {
        if (command.option != option) continue;
        // Pictures and fonts need Qt Gui, never a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        MainDataModule module;
        // Qt's argument list drops the program name and the option itself, so each command sees
        // only its own arguments.
        QStringList arguments = QGuiApplication::arguments().mid(2);
        try {
            return command.run(arguments);
        } catch (const Exception& error) {
            std::fprintf(stderr, "%s\n", error.message().toLocal8Bit().constData());
            // UsageError derives from Exception, so one catch serves both. Exceptions not derived
            // from Exception are not caught here.
            return dynamic_cast<const UsageError*>(&error) ? 2 : 1;
        }
    }
    // Reached only when no table entry matched; this is the same exit status as a usage error.
    std::fprintf(stderr, "poremi: unknown option %s (see poremi --help)\n", argv[1]);
    return 2;
}

}  // namespace poremi
