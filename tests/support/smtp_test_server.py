#!/usr/bin/python3
"""A real SMTP server (aiosmtpd) on loopback for the tests.

Prints the port it listens on, then saves every message it accepts into --folder as NNNN.eml,
with NNNN.json beside it: the envelope, whether the session ran under STARTTLS, the AUTH
mechanism and credentials used, and the subject, headers and body as Python's email package
decodes them. Runs until it is killed.
"""
import argparse
import asyncio
import email
import email.policy
import json
import logging
import os
import ssl
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, syntax

BUILTIN_MECHANISMS = {"LOGIN", "PLAIN"}


def encrypted(server, session):
    # STARTTLS sets session.ssl; implicit TLS shows only on the transport.
    return session.ssl is not None or server.transport.get_extra_info("ssl_object") is not None


class Recorder:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        stem = os.path.join(self.folder, f"{self.count:04d}")
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        date = getattr(message["date"], "datetime", None)
        body = message.get_content() if message.get_content_maintype() == "text" else ""
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": encrypted(server, session),
            "auth": session.auth_data if session.authenticated else None,
            "subject": str(message["subject"]),
            # The Date header's clock time without its offset, empty when unreadable.
            "date": date.replace(tzinfo=None).isoformat() if date else "",
            "headers": {name: str(value) for name, value in message.items()},
            "defects": [type(defect).__name__ for defect in message.defects],
            "body": body,
        }
        with open(stem + ".eml", "wb") as raw:
            raw.write(envelope.content)
        # The record appears whole: the test reads it as soon as the client has its reply.
        with open(stem + ".tmp", "w", encoding="utf-8") as out:
            json.dump(record, out, ensure_ascii=False)
        os.replace(stem + ".tmp", stem + ".json")
        return "250 Message accepted"


class RefusingStartTls(SMTP):
    """Offers STARTTLS and then refuses it, as a busy or misconfigured server does."""

    @syntax('STARTTLS', when='tls_context')
    async def smtp_STARTTLS(self, arg):
        await self.push('454 4.7.0 TLS not available due to temporary reason')


async def exit_with_parent(parent):
    # A test that dies without stopping its server (a crash, a sanitizer's halt) leaves no
    # server behind: once the test is gone the process has another parent, and it ends.
    while os.getppid() == parent:
        await asyncio.sleep(0.5)
    os._exit(0)


def main():
    parent = os.getppid()
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--auth", default="", help="mechanisms to offer, comma separated")
    parser.add_argument("--require-auth", action="store_true")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--cert", help="offer STARTTLS with this certificate (PEM)")
    parser.add_argument("--key", help="the certificate's private key (PEM)")
    parser.add_argument("--refuse-starttls", action="store_true",
                        help="offer STARTTLS, answer it with 454 and offer AUTH without TLS")
    parser.add_argument("--implicit-tls", action="store_true",
                        help="TLS from the first byte (smtps) with --cert, no STARTTLS")
    parser.add_argument("--silent", action="store_true",
                        help="accept connections and never answer (no greeting)")
    args = parser.parse_args()

    warnings.filterwarnings("ignore")
    # Session errors are what the failure tests provoke; they need no traceback.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)

    offered = {m.strip().upper() for m in args.auth.split(",") if m.strip()}
    tls_context = None
    if args.cert:
        tls_context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls_context.load_cert_chain(args.cert, args.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode("utf-8", "replace")
        password = auth_data.password.decode("utf-8", "replace")
        accepted = login == args.user and password == args.password
        return AuthResult(success=accepted, handled=False, auth_data={
            "mechanism": mechanism, "login": login, "password": password,
            "tls": encrypted(server, session)})

    async def serve():
        loop = asyncio.get_running_loop()
        recorder = Recorder(args.folder)

        def factory():
            kind = RefusingStartTls if args.refuse_starttls else SMTP
            return kind(recorder, loop=loop, hostname="smtp.test",
                        tls_context=None if args.implicit_tls else tls_context,
                        require_starttls=False,
                        # AUTH is offered without TLS only by a server without STARTTLS (or one
                        # that refuses it); one without mechanisms offers no AUTH at all.
                        auth_require_tls=(tls_context is not None and not args.refuse_starttls
                                          and not args.implicit_tls) or not offered,
                        auth_required=args.require_auth,
                        auth_exclude_mechanism=BUILTIN_MECHANISMS - offered,
                        authenticator=authenticator)

        async def hold(reader, writer):
            await asyncio.Event().wait()

        if args.silent:
            server = await asyncio.start_server(hold, host="127.0.0.1", port=0)
        else:
            server = await loop.create_server(
                factory, host="127.0.0.1", port=0,
                ssl=tls_context if args.implicit_tls else None)
        print(server.sockets[0].getsockname()[1], flush=True)
        loop.create_task(exit_with_parent(parent))
        await server.serve_forever()

    asyncio.run(serve())


if __name__ == "__main__":
    main()
