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

// The one user of the server, with full rights in a fresh home folder.
struct FtpUser {
    QString name;
    QString password;
    QString home;
};

// Faults the server injects; each applies from the next command the server receives.
struct FtpFaults {
    static constexpr std::chrono::milliseconds kForever { -1 };

    // Logins turned down with 530: "*" for every user, otherwise the names listed.
    QStringList refuseLogin {};
    // The data connection of the commands in closeDataOn is closed after so many bytes (426).
    std::optional<qint64> closeDataAfter {};
    QStringList closeDataOn { QStringLiteral("RETR"), QStringLiteral("STOR") };
    // The reply to a command is held back this long, or kForever (until the server stops). The
    // later commands of that connection wait behind it; other connections go on. Note that
    // libcurl sends EPSV before PASV.
    std::map<QString, std::chrono::milliseconds> stall {};
    // Commands answered "550 <command> refused by the test server." (MKD, STOR, DELE, RNFR...).
    QStringList refuse {};
    // The data of these commands (RETR, LIST...) goes one byte at a time, this far apart: a
    // server that keeps a transfer alive without moving it.
    std::map<QString, std::chrono::milliseconds> trickle {};
    // LIST and MLSD answer with lines that never end.
    bool endlessListing = false;
    // Files of these names are added to every listing (LIST, MLSD), whatever the names hold.
    QStringList hostileNames {};
    // Commands on which the server closes the control connection without a reply.
    QStringList drop {};
    // After an upload the server closes the control connection, as one whose idle time-out runs
    // out before the next file; once it is closed the command log shows "HANGUP".
    bool hangUpAfterUpload = false;
    // The faults above, but for refuseLogin, wait until the server has received so many file
    // transfers (RETR, STOR, APPE, STOU): a server that goes wrong after the first files.
    int spareFiles = 0;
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
    // Why no server can be started here (no Python, no pyftpdlib), for GTEST_SKIP.
    [[nodiscard]] static std::optional<QString> unavailableReason();
    // Throws std::runtime_error, with the server's error output, when it does not start.
    FtpServer();
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    [[nodiscard]] static QString host() { return QStringLiteral("127.0.0.1"); }
    [[nodiscard]] quint16 port() const { return port_; }
    [[nodiscard]] const std::vector<FtpUser>& users() const { return users_; }
    // The local folder the login starts in.
    [[nodiscard]] QString home() const { return users_.front().home; }
    // "ftp://user:password@127.0.0.1:port/path", path relative to the home folder.
    [[nodiscard]] QByteArray url(const QString& path = {}) const;

    // Takes effect from the next command the server receives, on every connection.
    void setFaults(const FtpFaults& faults);
    [[nodiscard]] std::vector<LoggedCommand> commandLog() const;
    // How many times the command was received, e.g. "USER" for the number of logins.
    [[nodiscard]] int commandCount(const QString& command) const;
    // The transfer type ("A" or "I") in force when the server received `command` for a path that
    // ends in "/name": the last TYPE of that connection before it; empty when none came.
    [[nodiscard]] QString typeAt(const QString& command, const QString& name) const;

private:
    [[nodiscard]] QString file(const char* name) const;

    QTemporaryDir dir_;
    std::vector<FtpUser> users_;
    std::unique_ptr<ServerProcess> process_;
    quint16 port_ = 0;
};

} // namespace zelto::test
