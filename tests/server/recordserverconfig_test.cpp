// Where the record server is named: the environment, the user's file, the machine's file.
#include "record/server/recordserverconfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using nimbara::RecordServerConfig;

namespace {

struct Place {
    const char* name;
    const char* variable;  // nullptr: unset
    const char* xdg;       // XDG_CONFIG_HOME: "" unset, "rel" a relative path, "abs" the folder
    const char* userFile;  // contents of the user's file; nullptr: none
    const char* systemFile;
    const char* expectedUri;
    const char* expectedOrigin;  // "user", "system", "variable", "" for none
};

class LookupTest : public testing::TestWithParam<Place> {
protected:
    QTemporaryDir m_folder;

    QString write(const QString& path, const char* text) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
};

TEST_P(LookupTest, FindsTheFirstPlaceThatNamesAServer) {
    const Place& place = GetParam();
    QProcessEnvironment environment;
    environment.insert("HOME", m_folder.path() + "/home");
    if (place.variable) {
        environment.insert("NIMBARA_RECORD_SERVER", place.variable);
    }
    const QString xdg = QLatin1String(place.xdg);
    if (xdg == "rel") {
        environment.insert("XDG_CONFIG_HOME", "relative/config");
    } else if (xdg == "abs") {
        environment.insert("XDG_CONFIG_HOME", m_folder.path() + "/xdg");
    }
    const QString userFile = xdg == "abs" ? m_folder.path() + "/xdg/nimbara/record.conf"
                                          : m_folder.path() + "/home/.config/nimbara/record.conf";
    EXPECT_EQ(RecordServerConfig::userFile(environment), userFile);
    if (place.userFile) {
        write(userFile, place.userFile);
    }
    const QString systemFile = m_folder.path() + "/etc/record.conf";
    if (place.systemFile) {
        write(systemFile, place.systemFile);
    }
    const RecordServerConfig::Lookup found = RecordServerConfig::find(environment, systemFile);
    EXPECT_EQ(found.uri, QString(place.expectedUri));
    EXPECT_EQ(found.error, QString());
    const QString origin = QLatin1String(place.expectedOrigin);
    const QString expectedOrigin = origin == "user"       ? userFile
                                   : origin == "system"   ? systemFile
                                   : origin == "variable" ? "the environment variable "
                                                            "NIMBARA_RECORD_SERVER"
                                                          : QString();
    EXPECT_EQ(found.origin, expectedOrigin);
}

const char* const kUserA =
    "# the user's own server\n\nserver = "
    "postgresql://records.example.org/nimbara?sslmode=verify-full\n";
const char* const kSystemB = "server=postgresql:///nimbara?host=/run/postgresql\n";

INSTANTIATE_TEST_SUITE_P(
    Config, LookupTest,
    testing::Values(
        Place{"nothing_named", nullptr, "", nullptr, nullptr, "", ""},
        Place{"the_variable_comes_first",
              "postgresql://records.example.org/nimbara?sslmode=verify-full", "", kSystemB,
              kSystemB, "postgresql://records.example.org/nimbara?sslmode=verify-full", "variable"},
        Place{"an_empty_variable_turns_the_server_off", "", "", kUserA, kSystemB, "", "variable"},
        Place{"the_user_file_before_the_system_file", nullptr, "", kUserA, kSystemB,
              "postgresql://records.example.org/nimbara?sslmode=verify-full", "user"},
        Place{"the_user_file_under_xdg_config_home", nullptr, "abs", kUserA, kSystemB,
              "postgresql://records.example.org/nimbara?sslmode=verify-full", "user"},
        Place{"a_relative_xdg_config_home_is_ignored", nullptr, "rel", kUserA, nullptr,
              "postgresql://records.example.org/nimbara?sslmode=verify-full", "user"},
        Place{"a_user_file_without_the_key_is_passed_over", nullptr, "", "# nothing yet\n",
              kSystemB, "postgresql:///nimbara?host=/run/postgresql", "system"},
        Place{"an_empty_server_line_turns_the_server_off", nullptr, "", "server=\n", kSystemB, "",
              "user"},
        Place{"the_commented_template_names_none", nullptr, "", nullptr,
              "# server=postgresql://records.example.org/nimbara?sslmode=verify-full\n", "", ""},
        Place{"the_last_server_line_counts", nullptr, "", nullptr,
              "server=postgresql://old.example.org/nimbara\nserver=postgresql:///nimbara?host=/run/"
              "postgresql\n",
              "postgresql:///nimbara?host=/run/postgresql", "system"}),
    [](const testing::TestParamInfo<Place>& row) { return row.param.name; });

struct Refusal {
    const char* name;
    const char* uri;
    const char* message;  // %1 stands for where the address was found
};

class RefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, RefusesWithItsMessage) {
    const Refusal& refusal = GetParam();
    QTemporaryDir folder;
    const QString path = folder.path() + "/record.conf";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("server=") + refusal.uri + "\n");
    file.close();
    QProcessEnvironment environment;
    environment.insert("HOME", folder.path());
    const RecordServerConfig::Lookup found = RecordServerConfig::find(environment, path);
    EXPECT_EQ(found.error, QString(refusal.message).arg(path));
    EXPECT_EQ(found.uri, QString(refusal.uri));
    // The same address in the variable is refused just as well.
    environment.insert("NIMBARA_RECORD_SERVER", refusal.uri);
    EXPECT_EQ(RecordServerConfig::find(environment, path).error,
              QString(refusal.message).arg("the environment variable NIMBARA_RECORD_SERVER"));
}

const char* const kPasswordMessage =
    "The record server named in %1 carries a password. Passwords are never kept there: remove it "
    "from the address and put it in ~/.pgpass (mode 0600) or a service file.";

INSTANTIATE_TEST_SUITE_P(
    Config, RefusalTest,
    testing::Values(
        Refusal{"password_in_the_uri", "postgresql://ann:secret@records.example.org/nimbara",
                kPasswordMessage},
        Refusal{"password_as_a_parameter",
                "postgresql://records.example.org/nimbara?password=secret", kPasswordMessage},
        Refusal{"password_in_a_key_value_string", "host=records.example.org password=secret",
                kPasswordMessage},
        Refusal{"not_an_address", "postgresql://records.example.org/nimbara?colour=blue",
                "The record server named in %1 is not a connection address PostgreSQL "
                "understands: invalid URI query parameter: \"colour\""}),
    [](const testing::TestParamInfo<Refusal>& row) { return row.param.name; });

TEST(ConfigFileTest, AFileThatIsNoRegularFileIsReportedNotRead) {
    QTemporaryDir folder;
    const QString path = folder.path() + "/record.conf";
    // A FIFO would block a reader that waited for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QProcessEnvironment environment;
    environment.insert("HOME", folder.path());
    const RecordServerConfig::Lookup found = RecordServerConfig::find(environment, path);
    EXPECT_EQ(found.error, "Cannot read " + path + ": not a regular file.");
    EXPECT_FALSE(found.named());
}

}  // namespace
