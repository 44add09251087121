// The reference for the server's throughput: a single-threaded Node HTTPS server that
// serves the same bytes as quorvane-server (the time file, the daily-puzzle file and a
// poll's reply, taken from a running quorvane-server first), with its certificate.
//   node bench/node-reference.js CERT KEY TIME_FILE DAILY_FILE POLL_REPLY
// Prints "listening on 127.0.0.1:PORT" (a free port) like the server.
'use strict';
const https = require('https');
const fs = require('fs');
const [cert, key, timeFile, dailyFile, pollFile] = process.argv.slice(2);
const bodies = {
  '/GamesApk/time/QuorvaneData.php': fs.readFileSync(timeFile),
  '/GamesApk/quorvane/GameRozaneh%20New.php': fs.readFileSync(dailyFile),
  '/GamesApk/quorvane/InviteFriends/CheckAllNeeded.php': fs.readFileSync(pollFile),
};
const server = https.createServer({cert: fs.readFileSync(cert), key: fs.readFileSync(key),
                                   ecdhCurve: 'X25519:P-256'}, (req, res) => {
  const body = bodies[req.url];
  const send = () => {
    if (!body) {
      res.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': 10});
      return res.end('not found\n');
    }
    res.writeHead(200, {'Server': 'node-reference', 'Content-Type': 'text/plain; charset=utf-8',
                        'Content-Length': body.length});
    res.end(body);
  };
  if (req.method === 'POST') {
    req.on('data', () => {});
    req.on('end', send);
  } else {
    send();
  }
});
server.keepAliveTimeout = 15000;
server.listen(0, '127.0.0.1', () => console.log('listening on 127.0.0.1:' + server.address().port));
