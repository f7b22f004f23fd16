// Internet access against a small HTTP server on 127.0.0.1: which answers count, what HttpGet
// returns, and that an address without a server gives nothing.

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <memory>

#include "desktop/ui/internet.h"

namespace flexel::desktop {

// Answers "GET /<status>" with that status and the body "page <status>"; "/silent" never
// answers.
class TinyHttpServer : public QObject {
  Q_OBJECT
 public:
  // Every pending connection is handled by accept.
  explicit TinyHttpServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &TinyHttpServer::accept);
  }
  bool listen() { return m_server->listen(QHostAddress::LocalHost); }
  [[nodiscard]] QString base() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_server->serverPort());
  }
  int requests = 0;

 private:
  void accept() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
    }
  }
  void answer(QTcpSocket* socket) {
    const QByteArray request = socket->readAll();
    // Only a request that holds the end of its headers is counted and answered.
    if (!request.contains("\r\n\r\n")) return;
    ++requests;
    const QByteArray path = request.split(' ').value(1);
    // "/silent" is counted but never answered, so the client runs into its timeout.
    if (path == "/silent") return;
    // The status is taken from the path, so "/404" gives "404" and the body "page 404"; the reason
    // phrase is always "Whatever".
    const QByteArray status = path.mid(1);
    const QByteArray body = "page " + status;
    QByteArray reply = "HTTP/1.1 " + status + " Whatever\r\nContent-Length: " +
                       QByteArray::number(body.size()) + "\r\nConnection: close\r\n";
    // The 302 answer points to port 1 on loopback, yet the test below still expects it to count as
    // answering.
    if (status == "302") reply += "Location: http://127.0.0.1:1/elsewhere\r\n";
    reply += "\r\n" + body;
    socket->write(reply);
    socket->disconnectFromHost();
  }
  QTcpServer* m_server;
};

class InternetTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(m_server->listen()); }

  void urlAnswersOnlyFor200And302() {
    QVERIFY(UrlAnswers(QStringLiteral("http://") + m_server->base() + QStringLiteral("/200")));
    QVERIFY(UrlAnswers(m_server->base() + QStringLiteral("/302")));  // "http://" put in front
    QVERIFY(!UrlAnswers(m_server->base() + QStringLiteral("/404")));
    QVERIFY(!UrlAnswers(m_server->base() + QStringLiteral("/500")));
  }

  void httpGetReturnsTheBodyAfterTheCheck() {
    const int before = m_server->requests;
    QCOMPARE(HttpGet(m_server->base() + QStringLiteral("/200")), QStringLiteral("page 200"));
    // One HttpGet makes two requests: a check of the address, then the fetch of the body.
    QCOMPARE(m_server->requests - before, 2);
    QCOMPARE(HttpGet(m_server->base() + QStringLiteral("/404")), QString());
  }

  void httpGetWorksFromAWorkerThread() {
    QString body;
    const QString address = m_server->base() + QStringLiteral("/200");
    // body is captured by reference, and it is read only after the thread has finished.
    std::unique_ptr<QThread> worker(QThread::create([&body, address] { body = HttpGet(address); }));
    worker->start();
    // QTRY_VERIFY spins the main thread's event loop, and the server living on that thread needs
    // it to answer the worker.
    QTRY_VERIFY(worker->isFinished());
    QCOMPARE(body, QStringLiteral("page 200"));
  }

  void nothingComesFromAnAddressThatDoesNotAnswer() {
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("127.0.0.1:%1/200").arg(closed.serverPort());
    // The port was opened and then closed, so nothing listens on it.
    closed.close();
    QVERIFY(!UrlAnswers(address));
    QCOMPARE(HttpGet(address), QString());
    // With a 300 ms timeout, the silent path fails quickly instead of waiting for the default.
    QVERIFY(!UrlAnswers(m_server->base() + QStringLiteral("/silent"), 300));
    QCOMPARE(HttpGet(m_server->base() + QStringLiteral("/silent"), 300), QString());
  }

 private:
  // The server is built with the test object and starts listening in initTestCase.
  TinyHttpServer* m_server = new TinyHttpServer(this);
};

}  // namespace flexel::desktop

QTEST_MAIN(flexel::desktop::InternetTest)
#include "internet_test.moc"
