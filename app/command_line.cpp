#include "app/command_line.h"

#include <QCommandLineParser>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstdio>

#include "app/data_folder.h"
#include "app/option_rules.h"
#include "app/options.h"
#include "cases/library.h"
#include "cases/tags.h"
#include "engine/calendar/birth_input.h"
#include "engine/calendar/moment.h"
#include "engine/solar_chart/conventions.h"
#include "engine/solar_chart/reading.h"
#include "packaging/identity.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
namespace {
QString version_line() {
    return u"%1 (%2) %3"_s.arg(packaging::kChineseName, packaging::kCommandName,
                               packaging::kVersion);
}

// After the program's name, what a user checking a luck pillar's start or a birth near a term
// needs to know: how the start is counted and how the terms are tabled.
QString description() {
    return u"%1 %2：%3。\n不带选项时，密码文件 data1.txt 和关于窗口的图片 tubiao.bmp "
           u"都在当前文件夹中。\n按节气排盘时，%4\n%5"_s.arg(
               packaging::kChineseName, packaging::kVersion, packaging::kSummaryZh,
               engine::luck_start_rule(engine::QiYun::Minutes), engine::terms_rounding_rule());
}

const QString kHelpHint = u"用 --help 查看全部选项。"_s;

// The one table of options, their help and the names of their values. Which of them go
// together is the table of option_rules.cpp; what each gives the request is read() below.
QList<QCommandLineOption> options() {
    return {
        {{u"h"_s, option::kHelp}, u"显示本帮助并退出。"_s},
        {{u"v"_s, option::kVersion}, u"显示版本并退出。"_s},
        {option::kDataDir, u"在文件夹 DIR 中读写密码文件 data1.txt，并在其中找图片 tubiao.bmp。"_s,
         u"DIR"_s},
        {option::kUserData,
         u"同上，但用本用户的数据文件夹 %1（没有时创建，并放入默认的 tubiao.bmp）。"_s.arg(
             user_data_folder())},
        {option::kLunar,
         u"不开窗口，按农历出生日期测算，如 1986-4-24；须与 --%1 一起用。"_s.arg(option::kPeriod),
         u"Y-M-D"_s},
        {option::kPeriod, u"出生时辰的地支：子、丑、寅、卯、辰、巳、午、未、申、酉、戌、亥。"_s,
         u"BRANCH"_s},
        {option::kLeap, u"该农历月是闰月。"_s},
        {option::kGregorian,
         u"不开窗口，按公历出生时刻（出生地的钟点）测算，如 1986-06-01T12:30。"_s, u"Y-M-DTH:M"_s},
        {option::kZone,
         u"出生地的时区（IANA 名称），默认 %1。"_s.arg(QLatin1String(engine::kDefaultZone)),
         u"ZONE"_s},
        {option::kLongitude, u"出生地的经度（东经为正、西经为负）；给出时按真太阳时测算。"_s,
         u"DEGREES"_s},
        {option::kReport, u"在两行测算结果之后输出命理详解全文（每段一行）。"_s},
        {option::kPdf, u"把命理详解写成 PDF 文件 FILE（A4）。"_s, u"FILE"_s},
        {option::kText, u"把命理详解写成文本文件 FILE（UTF-8，每段一行）。"_s, u"FILE"_s},
        {option::kSex, u"命主的性别：男（乾造）或女（坤造）；给出时排大运。"_s, u"SEX"_s},
        {option::kJson,
         u"不输出两行测算结果，改为输出一个 JSON 对象：农历日期、八字，以及按节气排的专业排盘。"_s},
        {option::kYear,
         u"与 --%1 或 --%2 一起用：推算公历 YEAR 年（1900至2100）的流年、流月，以及流年、大运与命局的刑冲合会。"_s
             .arg(option::kJson, option::kPaipan),
         u"YEAR"_s},
        {option::kPaipan,
         u"不输出两行测算结果，改为按节气排出整张命盘的纯文本（UTF-8，供等宽字体的终端）：四柱、十神、藏干、纳音、十二长生、神煞、空亡、胎元、命宫、刑冲合会、节令、大运流年和小运。"_s},
        {option::kSolarTerms, u"不开窗口，列出公历 YEAR 年（1900至2100）的二十四节气，每行一个。"_s,
         u"YEAR"_s},
        {option::kZiHour,
         u"按节气排盘时子时的算法：next-day（默认）从 23:00 起日柱即按次日；same-day "
         u"（晚子时）到午夜才换日柱。两种算法的时柱都取次日的子时，时干也按次日。"_s,
         u"RULE"_s},
        {option::kQiyun,
         u"起运的折算：minutes（默认）按出生与节相隔的分钟，三天折一年，算到分钟；days %1。"_s.arg(
             engine::days_count_rule()),
         u"COUNT"_s},
        {option::kFindPillars,
         u"不开窗口，列出1900至2100年间八字为 BAZI（年、月、日、时四柱，以空格分隔，如“甲辰 "
         u"丙寅 戊戌 "
         u"庚申”）的每一段时间，每行一段：起（含）止（不含），北京时间；节气落在其中时分成"
         u"两段。可与 --%1、--%2、--%3 一起用。"_s.arg(option::kJson, option::kZiHour,
                                                       option::kQiyun),
         u"BAZI"_s},
        {option::kSaveCase,
         u"把这次测算存入数据文件夹的命例库 cases.sqlite，名称为 NAME（不能与已有命例重名）。"_s,
         u"NAME"_s},
        {option::kNote, u"与 --%1 一起用：命例的备注。"_s.arg(option::kSaveCase), u"TEXT"_s},
        {option::kCases,
         u"列出命例库中的命例，每行一个：名称、出生时间、性别、测算结果、标签，以制表符分隔。"_s},
        {option::kCase,
         u"按命例 NAME "
         u"的出生时间测算，输出与保存时相同；现在的排盘与保存时不同时，在标准错误上说明；"
         u"可与 --%1、--%2、--%3、--%4 一起用。"_s.arg(option::kReport, option::kPdf, option::kText,
                                                       option::kJson),
         u"NAME"_s},
        {option::kDeleteCase, u"从命例库中删除命例 NAME。"_s, u"NAME"_s},
        {option::kExportCases, u"把所有命例导出到 CSV 文件 FILE（UTF-8，带标题行）。"_s, u"FILE"_s},
        {option::kImportCases, u"从 CSV 文件 FILE 导入命例，并报告导入了几个、哪些行没有导入。"_s,
         u"FILE"_s},
        {option::kTags,
         u"与 --%1 或 --%2 一起用：命例的标签，以逗号分隔，如 \"家人,2024\"；\"\" 清除标签。"_s.arg(
             option::kSaveCase, option::kTagCase),
         u"TAGS"_s},
        {option::kTagCase, u"把命例 NAME 的标签换成 --%1 给出的标签。"_s.arg(option::kTags),
         u"NAME"_s},
        {option::kFindCases,
         u"像 --%1 一样列出符合 QUERY 每个词的命例：词是名称、备注或标签的一部分，#标签 "
         u"为恰是该标签，年:甲辰 月:丙寅 日:戊戌 时:庚申 为按节气排盘该柱，单写干支（如 "
         u"甲子）为任一柱。"_s.arg(option::kCases),
         u"QUERY"_s},
        {option::kChanged,
         u"与 --%1 一起用：只列出现在的排盘与保存时不同的命例。"_s.arg(option::kCases)},
        {option::kRechargeCase, u"按现在的程序给命例 NAME 重新排盘，作为它保存的排盘。"_s,
         u"NAME"_s},
        {option::kBackupCases,
         u"把命例库完整地备份到文件 FILE（其他程序同时保存也无妨），检查无误后才报告成功。"_s,
         u"FILE"_s},
        {option::kRestoreCases,
         u"用备份文件 FILE 替换命例库；原来的命例库留作 cases.sqlite.before-restore。"_s,
         u"FILE"_s},
        {option::kSkipExisting,
         u"与 --%1 一起用：跳过名称已在命例库中的行，并报告跳过了几个。"_s.arg(
             option::kImportCases)},
        {option::kCasesServer,
         u"与命例库的请求或 --%1 一起用：命例库在 PostgreSQL 服务器上，CONN 为 libpq 的连接串，"
         u"如 \"host=db.example port=5432 dbname=cases user=zhang\"；密码不写在这里，由 "
         u"~/.pgpass 或环境变量 PGPASSWORD 给出。密码文件仍在数据文件夹中。"_s.arg(
             option::kSaveCase),
         u"CONN"_s},
    };
}

// Qt's own options for its windows (the platform, the style, the X display...) keep working as
// they always did: they are read here only to be let through, and the window system takes them
// from the command line when the windows start. Left out of the help, which is about the program.
QList<QCommandLineOption> qt_window_options() {
    QList<QCommandLineOption> options;
    for (const QString& name :
         {u"platform"_s, u"platformpluginpath"_s, u"platformtheme"_s, u"plugin"_s,
          u"qwindowgeometry"_s, u"qwindowicon"_s, u"qwindowtitle"_s, u"session"_s, u"display"_s,
          u"geometry"_s, u"name"_s, u"title"_s, u"style"_s, u"stylesheet"_s, u"qmljsdebugger"_s})
        options.append(QCommandLineOption(name, QString(), u"value"_s));
    options.append(QCommandLineOption(u"reverse"_s));
    options.append(QCommandLineOption(u"widgetcount"_s));
    for (QCommandLineOption& option : options) option.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

// The names of the options that take a value, ours and Qt's.
QStringList options_with_values() {
    QStringList names;
    for (const QList<QCommandLineOption>& table : {options(), qt_window_options()}) {
        for (const QCommandLineOption& option : table) {
            if (!option.valueName().isEmpty()) names += option.names();
        }
    }
    return names;
}

// "-x…" or "--x…": an option, where a value was due. A lone "-" (standard output) or a negative
// number (a longitude west) is a value.
bool looks_like_option(const QString& argument) {
    return argument.size() > 1 && argument.at(0) == u'-' &&
           (argument.at(1) == u'-' || argument.at(1).isLetter());
}

// An option that takes a value, written without "=", and nothing after it but another option or
// the end: QCommandLineParser would take the next option as the value, or complain with the
// whole usage.
QString missing_value(const QStringList& arguments) {
    const QStringList with_values = options_with_values();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--"_s) break;
        if (!looks_like_option(argument) || argument.contains(u'=')) continue;
        const QString name = argument.mid(argument.startsWith(u"--"_s) ? 2 : 1);
        if (!with_values.contains(name)) continue;
        if (i + 1 == arguments.size() || looks_like_option(arguments.at(i + 1)))
            return u"“%1”之后缺少值。"_s.arg(argument);
        ++i;
    }
    return {};
}

// A line break inside a value would split the one line that reports it, and no date, zone or
// file name of ours holds one. A case's note may run over several lines, and a case's new name
// and its tags have rules of their own, which say so in the library's words.
QString broken_value(const QCommandLineParser& parser) {
    for (const QCommandLineOption& option : options()) {
        const QString name = option.names().constLast();
        if (option.valueName().isEmpty() || name == option::kNote || name == option::kSaveCase ||
            name == option::kTags)
            continue;
        for (const QString& value : parser.values(name)) {
            if (value.contains(u'\n') || value.contains(u'\r'))
                return u"--%1 的值不能含有换行符。"_s.arg(name);
        }
    }
    return {};
}

// A year of 1900 to 2100 written in digits, as --solar-terms takes its year.
std::optional<int> year_in_question(const QString& text) {
    static const QRegularExpression digits(u"^[0-9]{1,4}$"_s);
    if (!digits.match(text).hasMatch()) return std::nullopt;
    const int year = text.toInt();
    if (year < engine::kFirstReadingYear || year > engine::kLastReadingYear) return std::nullopt;
    return year;
}

// Shows the line breaks of what the user typed as the shell writes them, so the mistake stays
// on its one line.
QString one_line(QString text) { return text.replace(u'\n', u"\\n"_s).replace(u'\r', u"\\r"_s); }

// Standard output took nothing: one line says why. A closed stream has no words of Qt's.
void tell_output_failed(int error) {
    const QString why = error == EBADF ? u"标准输出已关闭"_s : qt_error_string(error ? error : EIO);
    print_error(u"无法写入标准输出（%1）"_s.arg(why));
}

bool print_out(QByteArrayView bytes) {
    errno = 0;
    const bool written =
        std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0;
    if (!written) {
        const int error = errno;
        std::clearerr(stdout);
        tell_output_failed(error);
    }
    return written;
}

// The long name of each of our options under each of its names ("h" and "help"); Qt's window
// options are not among them.
QHash<QString, QString> long_names() {
    QHash<QString, QString> names;
    for (const QCommandLineOption& option : options()) {
        for (const QString& name : option.names()) names.insert(name, option.names().constLast());
    }
    return names;
}

// Our options the parser found, by their long names, in the order given and each as often as it
// was given.
QStringList found_options(const QCommandLineParser& parser) {
    static const QHash<QString, QString> names = long_names();
    QStringList found;
    for (const QString& name : parser.optionNames()) {
        if (names.contains(name)) found.append(names.value(name));
    }
    return found;
}

// The last of two values would win unseen, and a flag given twice is a slip all the same.
QString repeated_option(const QStringList& found) {
    QSet<QString> seen;
    for (const QString& name : found) {
        if (seen.contains(name)) return u"--%1 只能用一次。"_s.arg(name);
        seen.insert(name);
    }
    return {};
}
}  // namespace

CommandLine::CommandLine(const QStringList& arguments)
    : parser_(std::make_unique<QCommandLineParser>()), arguments_(arguments) {
    parser_->setApplicationDescription(description());
    // Qt's window options are single-dash words ("-platform xcb"); ours read the same with one
    // dash or two.
    parser_->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_->addOptions(options());
    parser_->addOptions(qt_window_options());
    answer_ = read(arguments);
}

CommandLine::~CommandLine() = default;

std::optional<CommandLine::Answer> CommandLine::read(const QStringList& arguments) {
    using namespace option;
    const auto mistake = [](const QString& line) { return Answer{Kind::Mistake, one_line(line)}; };
    QCommandLineParser& parser = *parser_;
    if (const QString missing = missing_value(arguments); !missing.isEmpty())
        return mistake(missing);
    if (!parser.parse(arguments)) return Answer{Kind::ParserMistake, {}};
    const QStringList found = found_options(parser);
    if (const QString repeated = repeated_option(found); !repeated.isEmpty())
        return mistake(repeated);
    if (parser.isSet(kHelp)) return Answer{Kind::Help, {}};
    if (parser.isSet(kVersion)) return Answer{Kind::Version, {}};
    if (const QString broken = broken_value(parser); !broken.isEmpty()) return mistake(broken);
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return Answer{Kind::WithUsage, one_line(u"多余的参数“%1”。"_s.arg(extra.first()))};

    const QSet<QString> given(found.cbegin(), found.cend());
    const auto value = [&](const QString& name) { return parser.value(name); };
    const auto maybe = [&](const QString& name) {
        return given.contains(name) ? std::optional(value(name)) : std::nullopt;
    };
    // A sex that is neither is told before where it may go: the word is the first thing wrong.
    if (given.contains(kSex)) {
        request_.sex = engine::sex_from_text(value(kSex));
        if (!request_.sex)
            return mistake(
                u"性别“%1”不对，--%2 只能是“男”或“女”！"_s.arg(value(kSex), option::kSex));
    }
    // So is a convention by a name there is none of.
    if (given.contains(kZiHour)) {
        request_.conventions.zi_hour = engine::zi_hour_of_name(value(kZiHour));
        if (!request_.conventions.zi_hour)
            return mistake(u"子时算法“%1”不对，--%2 只能是“next-day”或“same-day”！"_s.arg(
                value(kZiHour), option::kZiHour));
    }
    if (given.contains(kQiyun)) {
        request_.conventions.qiyun = engine::qiyun_of_name(value(kQiyun));
        if (!request_.conventions.qiyun)
            return mistake(u"起运折算“%1”不对，--%2 只能是“minutes”或“days”！"_s.arg(
                value(kQiyun), option::kQiyun));
    }
    if (const QString clash = clash_line(given); !clash.isEmpty()) return mistake(clash);

    Request& request = request_;
    request.action = action_of(given);
    if (given.contains(kDataDir))
        request.data_folder = {FolderChoice::Kind::Named, value(kDataDir)};
    else if (given.contains(kUserData))
        request.data_folder = {FolderChoice::Kind::User, {}};
    request.output.json = given.contains(kJson);
    request.output.report = given.contains(kReport);
    request.output.pdf = maybe(kPdf);
    request.output.text = maybe(kText);
    request.output.paipan = given.contains(kPaipan);
    if (given.contains(kYear)) {
        request.output.year = year_in_question(value(kYear));
        if (!request.output.year)
            return mistake(u"年份“%1”不对，--%2 只能是公历%3年至%4年！"_s.arg(value(kYear), kYear)
                               .arg(engine::kFirstReadingYear)
                               .arg(engine::kLastReadingYear));
    }
    if (given.contains(kCasesServer)) {
        request.cases_server = value(kCasesServer);
        // A password on the command line is seen by every user of the machine (ps) and kept in
        // the shell's history: libpq reads it from ~/.pgpass or PGPASSWORD instead.
        if (cases::holds_password(request.cases_server))
            return mistake(
                u"--%1 不能含密码：请把密码写在 ~/.pgpass 或环境变量 PGPASSWORD 中。"_s.arg(
                    kCasesServer));
        // Qt's driver reads ';' as a blank: "dbname='a;b'" would name another database.
        if (request.cases_server.contains(u';'))
            return mistake(u"--%1 不能含分号（;）。"_s.arg(kCasesServer));
    }
    if (given.contains(kTags)) {
        const auto tags = cases::tags_of_text(value(kTags));
        if (!tags) return mistake(tags.error().message);
        request.tags = *tags;
    }
    if (given.contains(kSaveCase))
        request.save = SaveCase{value(kSaveCase), value(kNote), request.tags};
    request.year = value(kSolarTerms);
    for (const QString& name : {kCase, kDeleteCase, kTagCase, kRechargeCase}) {
        if (given.contains(name)) request.case_name = value(name);
    }
    for (const QString& name : {kExportCases, kImportCases, kBackupCases, kRestoreCases}) {
        if (given.contains(name)) request.file = value(name);
    }
    request.query = value(kFindCases);
    request.changed = given.contains(kChanged);
    request.skip_existing = given.contains(kSkipExisting);
    // Whether four pillars can stand together is the search's to say; only their form is read.
    if (given.contains(kFindPillars)) {
        const auto pillars = engine::four_pillars_of_text(value(kFindPillars));
        if (!pillars)
            return mistake(
                u"八字“%1”不对，--%2 要写年、月、日、时四柱，以空格分隔，如“甲辰 丙寅 "
                u"戊戌 庚申”！"_s.arg(value(kFindPillars), option::kFindPillars));
        request.pillars = *pillars;
    }
    // The birth's own words name what is wrong with it; whether it gives a chart is the chart's.
    if (given.contains(kLunar)) {
        const engine::LunarInput input =
            engine::lunar_picks_from_text(value(kLunar), value(kPeriod), given.contains(kLeap));
        if (!input.ok()) return mistake(input.error);
        request.birth = input.picks;
    } else if (given.contains(kGregorian)) {
        const QString zone =
            given.contains(kZone) ? value(kZone) : QString::fromLatin1(engine::kDefaultZone);
        const engine::MomentInput input =
            engine::birth_moment_from_text(value(kGregorian), zone, value(kLongitude));
        if (!input.ok()) return mistake(input.error);
        request.birth = input.moment;
    }
    return std::nullopt;
}

int CommandLine::answer() {
    if (!answer_) return kExitOk;
    switch (answer_->kind) {
        case Kind::Help:
            return print_bytes(parser_->helpText().toUtf8()) ? kExitOk : kExitFailure;
        case Kind::Version:
            return print_line(version_line()) ? kExitOk : kExitFailure;
        case Kind::ParserMistake:
            // Read again for its words: they are Qt's, translated only now.
            parser_->parse(arguments_);
            print_error(one_line(parser_->errorText()));
            print_error(kHelpHint);
            return kExitUsage;
        case Kind::Mistake:
            print_error(answer_->line);
            return kExitUsage;
        case Kind::WithUsage:
            print_error(answer_->line);
            std::fputs(parser_->helpText().toUtf8().constData(), stderr);
            std::fflush(stderr);
            return kExitUsage;
    }
    return kExitUsage;
}

bool print_line(const QString& line) { return print_out((line + u'\n').toUtf8()); }
bool print_bytes(QByteArrayView bytes) { return print_out(bytes); }

void print_error(const QString& line) {
    std::fputs((line + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}
}  // namespace varnel::app
