/*
 * Provides blocking network probes and desktop opening. Fetch runs one GET on its own network
 * manager inside a local event loop bounded by a timer, so each request returns within about its
 * timeout. UrlAnswers probes without keeping the body. HttpGet probes first, then fetches again
 * with the body.
 */
#include "desktop/ui/internet.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace flexel::desktop {

namespace {

QString WithScheme(const QString& address) {
  return address.toLower().contains(QLatin1String("http://")) ? address
                                                               : QStringLiteral("http://") + address;
}

struct Reply {
  int status = 0;
  QByteArray body;
};

// One request without following redirects, waited for at most timeoutMs. Empty when the server
// could not be reached or did not answer in time.
std::optional<Reply> Fetch(const QString& address, bool wantBody, int timeoutMs) {
  const QUrl url(WithScheme(address));
  if (!url.isValid()) return std::nullopt;
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  // Redirects are not followed, so a 302 reaches the caller as its status, which Answers accepts.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  // The request always goes to the network, so a cached answer cannot make a server look
  // reachable.
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                       QNetworkRequest::AlwaysNetwork);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("InetURL:/1.0"));
  request.setTransferTimeout(timeoutMs);
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(timeoutMs);
  // The loop waits only when the reply is not yet finished; otherwise it would block until the
  // timer for a signal already sent. User input is not processed while waiting.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  std::optional<Reply> result;
  if (reply->isFinished()) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply with no HTTP status, such as an unreachable host, gives an empty result, just as a
    // timeout does.
    if (status.isValid()) result = Reply{status.toInt(), wantBody ? reply->readAll() : QByteArray()};
  } else {
    // The reply was still running when the timer fired, so it is aborted and treated as no answer.
    reply->abort();
  }
  delete reply;
  return result;
}

bool Answers(int status) { return status == 200 || status == 302; }

}  // namespace

bool IsOnline() {
  const auto interfaces = QNetworkInterface::allInterfaces();
  for (const QNetworkInterface& interface : interfaces) {
    const auto flags = interface.flags();
    if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
        !flags.testFlag(QNetworkInterface::IsLoopBack)) {
      return true;
    }
  }
  return false;
}

bool UrlAnswers(const QString& address, int timeoutMs) {
  const auto reply = Fetch(address, false, timeoutMs);
  return reply && Answers(reply->status);
}

QString HttpGet(const QString& address, int timeoutMs) {
  if (!UrlAnswers(address, timeoutMs)) return {};
  // This is a second request, made with the body. In the worst case the whole call waits about two
  // timeouts.
  const auto reply = Fetch(address, true, timeoutMs);
  if (!reply || !Answers(reply->status)) return {};
  return QString::fromUtf8(reply->body);
}

bool OpenExternal(const QString& target) {
  // A leading '/' is read as a local path. Anything else goes through Qt's guess, which turns
  // "example.org" into a web address.
  const QUrl url = target.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(target)
                                                       : QUrl::fromUserInput(target);
  return QDesktopServices::openUrl(url);
}

}  // namespace flexel::desktop
