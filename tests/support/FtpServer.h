#pragma once

#include "ServerProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zelto::test {

struct FtpUser {
    QString name;
    QString password;
    // Empty: a fresh folder inside the fixture's temporary folder.
    QString home {};
    // pyftpdlib permission letters: e l r (read) a d f m w M T (write).
    QString permissions = QStringLiteral("elradfmwMT");
};

// Faults the server injects; each applies from the next command the server receives.
struct FtpFaults {
    static constexpr std::chrono::milliseconds kForever { -1 };

    // Logins turned down with 530: "*" for every user, otherwise the names listed.
    QStringList refuseLogin;
    // The data connection of the commands in closeDataOn is closed after so many bytes (426).
    std::optional<qint64> closeDataAfter;
    QStringList closeDataOn { QStringLiteral("RETR"), QStringLiteral("STOR") };
    // The reply to a command is held back this long, or kForever (until the server stops). The
    // later commands of that connection wait behind it; other connections go on. Note that
    // libcurl sends EPSV before PASV.
    std::map<QString, std::chrono::milliseconds> stall;
    // Commands answered "550 <command> refused by the test server." (MKD, STOR, DELE, RNFR...).
    QStringList refuse;
    // Names added to every listing (LIST, MLSD, NLST), or the only names when hostileOnly.
    QStringList hostileNames;
    bool hostileOnly = false;
};

// One command as the server received it (a stalled command is logged when it arrives); the
// password of PASS is masked. Connections are numbered from 1 in the order they were opened.
struct LoggedCommand {
    int connection = 0;
    QString command;
    QString argument;
};

// A scripted FTP server (pyftpdlib) on a free loopback port, for the lifetime of the object.
class FtpServer final {
public:
    // The text of the reply to a refused command, after "550 <command> ".
    static constexpr auto kRefusalText = "refused by the test server";

    // Why no server can be started here (no Python, no pyftpdlib), for GTEST_SKIP.
    [[nodiscard]] static std::optional<QString> unavailableReason();
    [[nodiscard]] static FtpUser defaultUser();

    // Throws std::runtime_error, with the server's error output, when it does not start.
    explicit FtpServer(
        std::vector<FtpUser> users = { defaultUser() }, const FtpFaults& faults = {});
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    [[nodiscard]] static QString host() { return QStringLiteral("127.0.0.1"); }
    [[nodiscard]] quint16 port() const { return port_; }
    [[nodiscard]] const std::vector<FtpUser>& users() const { return users_; }
    // The local folder a user's login starts in (the first user's when no name is given).
    [[nodiscard]] QString home(const QString& user = {}) const;
    // "ftp://user:password@127.0.0.1:port/path", path relative to the user's home.
    [[nodiscard]] QByteArray url(const QString& user, const QString& path) const;
    [[nodiscard]] QByteArray url(const QString& path = {}) const;

    // Takes effect from the next command the server receives, on every connection.
    void setFaults(const FtpFaults& faults);
    [[nodiscard]] std::vector<LoggedCommand> commandLog() const;
    // How many times the command was received, e.g. "USER" for the number of logins.
    [[nodiscard]] int commandCount(const QString& command) const;

private:
    [[nodiscard]] const FtpUser& user(const QString& name) const;
    [[nodiscard]] QString file(const char* name) const;

    QTemporaryDir dir_;
    std::vector<FtpUser> users_;
    std::unique_ptr<ServerProcess> process_;
    quint16 port_ = 0;
};

} // namespace zelto::test
