// Setting up the server: the schema and the roles, again and again, by the library and by
// `nimbara-record setup-server`.
#include "record/server/serveruploader.h"
#include "tests/server/memorysyncsource.h"
#include "tests/server/serverfixture.h"

#include <QProcess>

using namespace nimbara;

namespace {

class SchemaTest : public testing::Test {
protected:
    void SetUp() override {
        m_database = testServer().createDatabase();
        ASSERT_FALSE(m_database.isEmpty());
    }
    QString policies() {
        return testServer().adminValue(
            m_database,
            "SELECT string_agg(tablename || '.' || policyname || ':' || cmd || ':'"
            " || array_to_string(roles, '+'), ' ' ORDER BY tablename, policyname)"
            " FROM pg_policies WHERE schemaname = 'nimbara'");
    }
    // Runs nimbara-record with arguments; returns the exit status, standard output and error.
    struct Run {
        int status;
        QString out;
        QString err;
    };
    static Run runTool(const QStringList& arguments) {
        QProcess process;
        process.start(NIMBARA_RECORD_PROGRAM, arguments);
        if (!process.waitForFinished(60'000)) {
            process.kill();
            process.waitForFinished(5'000);
            return {-1, {}, "did not finish"};
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString m_database;
};

TEST_F(SchemaTest, SettingUpTwiceKeepsTheRecordAndChangesNothing) {
    PgConnection admin;
    ASSERT_FALSE(admin.open(testServer().adminUri(m_database)).failed());
    const ServerSchema::Outcome first = ServerSchema::setUp(admin);
    ASSERT_FALSE(first.error.failed()) << first.error.text.toStdString();
    EXPECT_EQ(first.fromVersion, 0);
    EXPECT_EQ(first.toVersion, ServerSchema::kVersion);
    const QString policiesBefore = policies();
    EXPECT_EQ(policiesBefore,
              "answers.instructor_reads:SELECT:nimbara_instructor "
              "answers.trainee_adds:INSERT:nimbara_trainee "
              "answers.trainee_reads:SELECT:nimbara_trainee "
              "rounds.instructor_reads:SELECT:nimbara_instructor "
              "rounds.trainee_adds:INSERT:nimbara_trainee "
              "rounds.trainee_ends:UPDATE:nimbara_trainee "
              "rounds.trainee_reads:SELECT:nimbara_trainee");

    const QString trainee = testServer().createLogin("trainee", "nimbara_trainee");
    MemorySyncSource source;
    source.addRound("Ann", 10, true);
    PgConnection connection;
    ASSERT_FALSE(connection.open(testServer().uri(m_database, trainee)).failed());
    QString error;
    ASSERT_FALSE(ServerUploader(connection).upload(source.nextBatch(100, &error)).failed());

    const ServerSchema::Outcome second = ServerSchema::setUp(admin);
    ASSERT_FALSE(second.error.failed()) << second.error.text.toStdString();
    EXPECT_EQ(second.fromVersion, ServerSchema::kVersion);
    EXPECT_EQ(second.toVersion, ServerSchema::kVersion);
    EXPECT_EQ(second.rolesCreated, QStringList());
    EXPECT_EQ(policies(), policiesBefore);
    EXPECT_EQ(testServer().adminValue(m_database, "SELECT count(*) FROM nimbara.answers"), "10");
}

TEST_F(SchemaTest, ARoleThatMayNotCreateIsRefusedAndNothingIsMade) {
    const QString clerk = testServer().createLogin("clerk");
    PgConnection connection;
    ASSERT_FALSE(connection.open(testServer().uri(m_database, clerk)).failed());
    // The group roles exist from other set-ups or not: either way the clerk makes nothing.
    const ServerSchema::Outcome outcome = ServerSchema::setUp(connection);
    EXPECT_EQ(outcome.error.kind, PgError::Kind::Statement);
    EXPECT_EQ(outcome.error.sqlState, "42501");
    EXPECT_EQ(outcome.toVersion, 0);
    EXPECT_EQ(testServer().adminValue(m_database, "SELECT to_regnamespace('nimbara') IS NULL"),
              "t");
}

TEST_F(SchemaTest, ANewerSchemaIsLeftAsItIs) {
    PgConnection admin;
    ASSERT_FALSE(admin.open(testServer().adminUri(m_database)).failed());
    ASSERT_FALSE(ServerSchema::setUp(admin).error.failed());
    ASSERT_EQ(testServer().adminExec(m_database, "UPDATE nimbara.schema_version SET version = 9"),
              QString());
    const ServerSchema::Outcome outcome = ServerSchema::setUp(admin);
    EXPECT_EQ(outcome.error.text,
              "the schema on the server is version 9, newer than this program's 1; nothing was "
              "changed");
    EXPECT_EQ(outcome.fromVersion, 9);
    EXPECT_EQ(outcome.toVersion, 9);
}

TEST_F(SchemaTest, SetupServerCommandTwiceIsHarmless) {
    const QString uri = testServer().adminUri(m_database);
    const Run first = runTool({"setup-server", uri});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.startsWith("The record on " + uri + " is at schema version 1 (was 0)"))
        << first.out.toStdString();
    const Run second = runTool({"setup-server", uri});
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, "The record on " + uri + " is at schema version 1; nothing to change.\n");
    EXPECT_EQ(second.err, "");
}

struct ToolFailure {
    const char* name;
    const char* uri;  // {db}, {socket}, {port} filled in
    int status;
    const char* err;
};

class SetupServerFailureTest : public SchemaTest,
                               public testing::WithParamInterface<ToolFailure> {};

TEST_P(SetupServerFailureTest, SaysWhyOnStandardError) {
    const ToolFailure& failure = GetParam();
    const auto fill = [&](const char* pattern) {
        return QString(pattern)
            .replace("{db}", m_database)
            .replace("{socket}", testServer().folder())
            .replace("{port}", QString::number(testServer().port()));
    };
    const Run run = runTool({"setup-server", fill(failure.uri)});
    EXPECT_EQ(run.status, failure.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, fill(failure.err));
}

INSTANTIATE_TEST_SUITE_P(
    Tool, SetupServerFailureTest,
    testing::Values(
        ToolFailure{"password_in_the_address",
                    "postgresql://nimbara_admin:secret@127.0.0.1:{port}/{db}", 2,
                    "nimbara-record: The record server named in the command line carries a "
                    "password. Passwords are never kept there: remove it from the address and "
                    "put it in ~/.pgpass (mode 0600) or a service file.\n"},
        ToolFailure{"no_server_there", "postgresql:///{db}?host={socket}/nowhere", 1,
                    "nimbara-record: cannot connect to postgresql:///{db}?host={socket}/nowhere: "
                    "connection to server on socket \"{socket}/nowhere/.s.PGSQL.5432\" failed: "
                    "No such file or directory Is the server running locally and accepting "
                    "connections on that socket?\n"}),
    [](const testing::TestParamInfo<ToolFailure>& row) { return row.param.name; });

}  // namespace
