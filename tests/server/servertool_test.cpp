// nimbara-record report and export --server, run as a program against a real server after two
// trainees copied their records: what each role reads, in the local export's columns.
#include "record/recordcsv.h"
#include "record/server/serveruploader.h"
#include "tests/server/memorysyncsource.h"
#include "tests/server/serverfixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>

using namespace nimbara;

namespace {

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

enum class ToolRole { Trainee0, Trainee1, Instructor };

class ServerToolTest : public RecordServerTest {
protected:
    // Trainee 0 played one round of clouds-normal (10 answers); trainee 1 two rounds of 4,
    // one of ice1 on 2 December. Every other answer is right.
    void SetUp() override {
        RecordServerTest::SetUp();
        copy(0, {{"clouds-normal", "2026-12-01T09:00:00.000Z", 10}});
        copy(1, {{"clouds-normal", "2026-12-01T10:00:00.000Z", 4},
                 {"ice1", "2026-12-02T10:00:00.000Z", 4}});
    }

    struct Played {
        const char* game;
        const char* startedAt;
        int answers;
    };

    void copy(int index, const std::vector<Played>& rounds) {
        MemorySyncSource source;
        for (const Played& played : rounds) {
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            source.addRound({id,
                             QString("machine %1").arg(index),
                             played.game,
                             false,
                             played.startedAt,
                             {},
                             "open",
                             0,
                             0,
                             {},
                             {}});
            const QDateTime start = QDateTime::fromString(played.startedAt, Qt::ISODateWithMs);
            const bool ice = QString(played.game) == "ice1";
            for (int i = 0; i < played.answers; ++i) {
                const QString right = ice ? "brash ice" : "Cl 2 - Cm 6 - Ch 0";
                const QString wrong = ice ? "pancake ice" : "Cl 8 - Cm 6 - Ch 0";
                source.addAnswer({QUuid::createUuid().toString(QUuid::WithoutBraces), id,
                                  start.addSecs(i + 1).toString("yyyy-MM-ddTHH:mm:ss.zzzZ"),
                                  QString("photo%1.bmp").arg(i), right, i % 2 ? wrong : right,
                                  i % 2 == 0, 2.5});
            }
            source.finishRound(id);
        }
        PgConnection connection;
        connectAs(connection, trainee(index));
        QString error;
        ASSERT_FALSE(ServerUploader(connection).upload(source.nextBatch(1000, &error)).failed());
    }

    QString role(ToolRole who) const {
        return who == ToolRole::Instructor ? m_instructor
                                           : trainee(who == ToolRole::Trainee0 ? 0 : 1);
    }

    // The tool with the server of who configured (NIMBARA_RECORD_SERVER) unless configured is
    // false.
    ToolRun run(const QStringList& arguments, ToolRole who, bool configured = true) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", m_home.path());
        environment.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        environment.insert("XDG_DATA_HOME", m_home.filePath("data"));
        if (configured) {
            environment.insert("NIMBARA_RECORD_SERVER", testServer().uri(m_database, role(who)));
        } else {
            environment.insert("NIMBARA_RECORD_SERVER", "");
        }
        process.setProcessEnvironment(environment);
        process.start(NIMBARA_RECORD_PROGRAM, arguments);
        process.closeWriteChannel();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir m_home;
};

// The values of column in the CSV lines of text (after the header), in order.
QStringList column(const QString& csv, int index) {
    QStringList values;
    const QStringList lines = csv.split("\r\n", Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        values << lines[i].split(',').value(index);
    }
    return values;
}

struct ExportCase {
    const char* name;
    ToolRole who;
    QStringList arguments;  // after export --server
    int rows;
    int trainees;  // distinct values of the trainee column
    int firstTraineeRows;
};

class ServerExport : public ServerToolTest, public testing::WithParamInterface<ExportCase> {};

TEST_P(ServerExport, GivesTheLocalColumnsAndTheRowsTheRoleMayRead) {
    const ExportCase& row = GetParam();
    const ToolRun result = run(QStringList{"export", "--server"} + row.arguments, row.who);
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.startsWith(QString::fromUtf8(RecordCsv::headerLine())));
    const QStringList trainees = column(result.out, 1);
    EXPECT_EQ(trainees.size(), row.rows);
    EXPECT_EQ(QSet<QString>(trainees.begin(), trainees.end()).size(), row.trainees);
    EXPECT_EQ(trainees.count(trainee(0)), row.firstTraineeRows);
    const QStringList times = column(result.out, 0);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    for (const QString& time : times) {
        EXPECT_TRUE(QDateTime::fromString(time, Qt::ISODateWithMs).isValid()) << time.toStdString();
        EXPECT_TRUE(time.endsWith('Z'));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roles, ServerExport,
    testing::Values(ExportCase{"instructor_reads_everyone", ToolRole::Instructor, {}, 18, 2, 10},
                    ExportCase{"trainee_reads_only_itself", ToolRole::Trainee1, {}, 8, 1, 0},
                    ExportCase{"first_trainee", ToolRole::Trainee0, {}, 10, 1, 10},
                    ExportCase{"one_game", ToolRole::Instructor, {"--game", "ice1"}, 4, 1, 0},
                    ExportCase{
                        "since_a_day", ToolRole::Instructor, {"--since", "2026-12-02"}, 4, 1, 0}),
    [](const testing::TestParamInfo<ExportCase>& row) { return row.param.name; });

TEST_F(ServerToolTest, ExportLineMatchesTheLocalFormat) {
    const ToolRun result = run({"export", "--server", "--game", "ice1"}, ToolRole::Trainee1);
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const QStringList lines = result.out.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    const QStringList fields = lines[2].split(',');
    ASSERT_EQ(fields.size(), RecordCsv::columns().size());
    EXPECT_EQ(fields[0], "2026-12-02T10:00:02.000Z");
    EXPECT_EQ(fields[1], trainee(1));
    EXPECT_EQ(fields[2], "ice1");
    EXPECT_EQ(fields[4], "0");
    EXPECT_EQ(fields.mid(5), (QStringList{"photo1.bmp", "brash ice", "pancake ice", "0", "2.500"}));
}

TEST_F(ServerToolTest, ExportNamesTheServerOnTheCommandLineAndWritesAFile) {
    const QString file = m_home.filePath("all.csv");
    const ToolRun result = run({"export", "--server", testServer().uri(m_database, m_instructor),
                                "--game", "clouds-normal", file},
                               ToolRole::Instructor, false);
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QString());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(column(QString::fromUtf8(written.readAll()), 1).size(), 14);
}

TEST_F(ServerToolTest, ReportGivesATablePerTraineeAndTheGroupsConfusions) {
    const ToolRun result = run({"report"}, ToolRole::Instructor);
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const QString expected = "Learning record on " + testServer().uri(m_database, m_instructor) +
                             "\n"
                             "\n"
                             "Trainee " +
                             trainee(0) +
                             "\n"
                             "  Game           Rounds  Answers  Right  Mean seconds\n"
                             "  clouds-normal       1       10   50 %           2.5\n"
                             "\n"
                             "Trainee " +
                             trainee(1) +
                             "\n"
                             "  Game           Rounds  Answers  Right  Mean seconds\n"
                             "  clouds-normal       1        4   50 %           2.5\n"
                             "  ice1                1        4   50 %           2.5\n"
                             "\n"
                             "Most frequent confusions\n"
                             "  Game           Right               Taken for           Times\n"
                             "  clouds-normal  Cl 2 - Cm 6 - Ch 0  Cl 8 - Cm 6 - Ch 0      7\n"
                             "  ice1           brash ice           pancake ice             2\n";
    EXPECT_EQ(result.out, expected);
}

struct ReportCase {
    const char* name;
    ToolRole who;
    QStringList arguments;
    QStringList present;
    QStringList absent;
};

class ServerReport : public ServerToolTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(ServerReport, ShowsWhatTheRoleMayReadOfTheChosenRounds) {
    const ReportCase& row = GetParam();
    const ToolRun result = run(QStringList{"report"} + row.arguments, row.who);
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    // "@0" and "@1" stand for the trainees' names, made anew by each test.
    const auto name = [&](QString text) {
        return text.replace("@0", trainee(0)).replace("@1", trainee(1));
    };
    for (const QString& text : row.present) {
        EXPECT_TRUE(result.out.contains(name(text))) << result.out.toStdString();
    }
    for (const QString& text : row.absent) {
        EXPECT_FALSE(result.out.contains(name(text))) << result.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ServerReport,
    testing::Values(ReportCase{"trainee_sees_itself",
                               ToolRole::Trainee0,
                               {},
                               {"Trainee @0\n", "      5\n"},
                               {"Trainee @1", "ice1"}},
                    ReportCase{"one_game",
                               ToolRole::Instructor,
                               {"--game", "ice1"},
                               {"Trainee @1\n", ", game ice1\n", "pancake ice"},
                               {"Trainee @0", "clouds-normal"}},
                    ReportCase{"since",
                               ToolRole::Instructor,
                               {"--since", "2026-12-02"},
                               {"since 2026-12-02T00:00:00.000Z", "ice1"},
                               {"Trainee @0", "clouds-normal"}},
                    ReportCase{"nothing_in_the_period",
                               ToolRole::Instructor,
                               {"--since", "2027-01-01"},
                               {"\nNo rounds.\n"},
                               {"Trainee"}}),
    [](const testing::TestParamInfo<ReportCase>& row) { return row.param.name; });

struct FailureCase {
    const char* name;
    QStringList arguments;
    bool configured;
    int status;
    QString err;  // its start
};

class ServerToolFailure : public ServerToolTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ServerToolFailure, TellsWhyAndWritesNothing) {
    const FailureCase& row = GetParam();
    const ToolRun result = run(row.arguments, ToolRole::Instructor, row.configured);
    EXPECT_EQ(result.status, row.status);
    EXPECT_TRUE(result.err.startsWith(row.err)) << result.err.toStdString();
    EXPECT_EQ(result.out, QString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerToolFailure,
    testing::Values(
        FailureCase{"report_without_a_server",
                    {"report"},
                    false,
                    2,
                    "nimbara-record: no record server is named; give its URI\n"},
        FailureCase{"export_without_a_server",
                    {"export", "--server"},
                    false,
                    2,
                    "nimbara-record: no record server is named; give its URI\n"},
        FailureCase{"password_in_the_address",
                    {"report", "--server", "postgresql://ann:secret@localhost/nimbara"},
                    false,
                    2,
                    "nimbara-record: "},
        FailureCase{"unreachable_server",
                    {"export", "--server", "postgresql://127.0.0.1:1/nimbara?connect_timeout=2"},
                    false,
                    1,
                    "nimbara-record: cannot connect to postgresql://127.0.0.1:1/nimbara"},
        FailureCase{"report_option_without_value",
                    {"report", "--game"},
                    true,
                    2,
                    "nimbara-record: --game needs a value\n"}),
    [](const testing::TestParamInfo<FailureCase>& row) { return row.param.name; });

}  // namespace
