#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace zelto::test {

// "ftp://user:password@127.0.0.1:port/path", encoded for libcurl. The path is relative to the
// folder the login starts in.
[[nodiscard]] inline QByteArray ftpUrl(
    quint16 port, const QString& user, const QString& password, const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setUserName(user);
    url.setPassword(password);
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    url.setPath(QLatin1Char('/') + path);
    return url.toEncoded();
}

} // namespace zelto::test
