/* A tiny X session manager that plays a desktop logout to the one client that registers with it.
 *
 *   smlogout            prints the value for SESSION_MANAGER on its first line, then serves;
 *   kill -USR1 <pid>    asks the registered client to save for a logout (SaveYourself: global
 *                       and local save, shutdown, no interaction), then, once the client says
 *                       the save is done, tells it to die, as a desktop does.
 *
 * It prints one line per step ("registered", "save-yourself", "save-done", "die", "closed"), so
 * that a test can wait for each. It ends when the client is gone. */
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* State shared between the libSM callbacks and the poll loop in main. The callbacks run inside
   IceProcessMessages, so no locking is needed. clientIce is set once the ICE handshake is
   accepted; client follows later, when newClient runs, so clientIce can be set while client is
   still NULL. */
static SmsConn client;
static IceConn clientIce;
static int registered, closed;
static int wakePipe[2];

/* Flushes each line, because stdout into a pipe is block-buffered and a waiting test would see
   nothing. */
static void say(const char* what) {
    printf("%s\n", what);
    fflush(stdout);
}

/* A handler may call just async-signal-safe functions, which rules out libSM and printf. It writes
   one byte to the pipe, and main sends the request when poll wakes. */
static void onUsr1(int sig) {
    (void)sig;
    const char c = 1;
    if (write(wakePipe[1], &c, 1) < 0) { /* nothing to do */ }
}

/* Gives a fresh id even when the client presents a previous one, which is freed unused: no session
   is restored. Setting registered lets SIGUSR1 take effect. */
static Status registerClient(SmsConn conn, SmPointer data, char* previousId) {
    (void)data;
    char* id = SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id ? id : "e2e-client");
    free(id);
    free(previousId);
    registered = 1;
    say("registered");
    return 1;
}

static void interactRequest(SmsConn conn, SmPointer data, int dialogType) {
    (void)data;
    (void)dialogType;
    SmsInteract(conn);
}

static void interactDone(SmsConn conn, SmPointer data, Bool cancel) {
    (void)conn;
    (void)data;
    if (cancel) say("cancelled");
}

/* A save asked for by the client is ignored; a logout starts from SIGUSR1 alone. */
static void saveYourselfRequest(SmsConn conn, SmPointer data, int saveType, Bool shutdown,
                                int interactStyle, Bool fast, Bool global) {
    (void)conn; (void)data; (void)saveType; (void)shutdown; (void)interactStyle; (void)fast; (void)global;
}

/* Granted at once: with a single client there are no others whose first phase must end before. */
static void saveYourselfPhase2Request(SmsConn conn, SmPointer data) {
    (void)data;
    SmsSaveYourselfPhase2(conn);
}

/* A failed save is followed by the die message too. The flush comes before "die" is printed, so a
   test reading that line knows the message has left the buffer. */
static void saveYourselfDone(SmsConn conn, SmPointer data, Bool success) {
    (void)data;
    say(success ? "save-done" : "save-failed");
    SmsDie(conn);
    IceFlush(SmsGetIceConnection(conn));
    say("die");
}

static void closeConnection(SmsConn conn, SmPointer data, int count, char** reasons) {
    (void)data;
    SmFreeReasons(count, reasons);
    /* Fetched before SmsCleanUp, which frees conn. */
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    /* Without negotiation IceCloseConnection closes at once instead of first asking the other
       side. */
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    /* Cleared so that main, back from IceProcessMessages, doesn't touch the freed connection;
       closed then ends its loop. */
    client = NULL;
    clientIce = NULL;
    closed = 1;
}

/* The callback owns the array and each property in it, so both are freed; nothing is stored, which
   is why getProperties answers with zero entries. */
static void setProperties(SmsConn conn, SmPointer data, int count, SmProp** props) {
    (void)conn;
    (void)data;
    for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
    free(props);
}

static void deleteProperties(SmsConn conn, SmPointer data, int count, char** names) {
    (void)conn;
    (void)data;
    for (int i = 0; i < count; ++i) free(names[i]);
    free(names);
}

static void getProperties(SmsConn conn, SmPointer data) {
    (void)data;
    SmsReturnProperties(conn, 0, NULL);
}

/* Runs when a client sets up the session protocol on an accepted ICE connection. The mask must
   name each callback filled in here. */
static Status newClient(SmsConn conn, SmPointer managerData, unsigned long* mask, SmsCallbacks* cb,
                        char** failure) {
    (void)managerData;
    (void)failure;
    memset(cb, 0, sizeof *cb);
    cb->register_client.callback = registerClient;
    cb->interact_request.callback = interactRequest;
    cb->interact_done.callback = interactDone;
    cb->save_yourself_request.callback = saveYourselfRequest;
    cb->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    cb->save_yourself_done.callback = saveYourselfDone;
    cb->close_connection.callback = closeConnection;
    cb->set_properties.callback = setProperties;
    cb->delete_properties.callback = deleteProperties;
    cb->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    client = conn;
    return 1;
}

/* Only this machine's test client talks to it: no authentication. */
static Bool anyHost(char* hostname) {
    (void)hostname;
    return True;
}

int main(void) {
    char error[256];
    /* Made before the handler is installed, since the handler writes to it. */
    if (pipe(wakePipe) != 0) return 1;
    signal(SIGUSR1, onUsr1);
    /* Writing to a client that has vanished then gives an error instead of killing the process. */
    signal(SIGPIPE, SIG_IGN);
    if (!SmsInitialize("lexiplume-e2e", "1.0", newClient, NULL, anyHost, sizeof error, error)) {
        fprintf(stderr, "smlogout: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = NULL;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        fprintf(stderr, "smlogout: %s\n", error);
        return 1;
    }
    /* Only the local transport: the address names a socket of this machine. */
    int local = -1;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], anyHost);
        char* id = IceGetListenConnectionString(listeners[i]);
        /* Keeps the first listener whose address starts with "local/"; without one, listener 0 is
           announced. */
        if (local < 0 && id && strncmp(id, "local/", 6) == 0) local = i;
        free(id);
    }
    if (local < 0) local = 0;
    char* address = IceGetListenConnectionString(listeners[local]);
    /* Printed once the signal handler and the listeners are in place, so a test may connect as
       soon as it reads the line. */
    say(address);
    free(address);

    for (;;) {
        /* Slot 0 is the wake pipe, slot 1 the client if there is one, then the listeners, bounded
           by the 18 slots. */
        struct pollfd fds[2 + 16];
        int n = 0;
        fds[n].fd = wakePipe[0];
        fds[n++].events = POLLIN;
        if (clientIce) {
            fds[n].fd = IceConnectionNumber(clientIce);
            fds[n++].events = POLLIN;
        }
        /* Maps slots back to listeners: with a client first is 2, so fds[3] belongs to
           listeners[1]; without one first is 1, and fds[3] belongs to listeners[2]. */
        const int first = n;
        for (int i = 0; i < count && n < 18; ++i) {
            fds[n].fd = IceGetListenConnectionNumber(listeners[i]);
            fds[n++].events = POLLIN;
        }
        if (poll(fds, n, -1) < 0) {
            /* SIGUSR1 itself interrupts poll; the next round finds its byte in the pipe. */
            if (errno == EINTR) continue;
            return 1;
        }
        if (fds[0].revents & POLLIN) {
            char c;
            /* The byte is read before the client is checked, so a signal that comes before
               registration is dropped, not kept for later. */
            if (read(wakePipe[0], &c, 1) > 0 && client && registered) {
                SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleNone, False);
                IceFlush(clientIce);
                say("save-yourself");
            }
        }
        /* clientIce becomes non-null only at the end of a round, so if it is set here, slot 1 was
           filled for it. */
        if (clientIce && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            if (IceProcessMessages(clientIce, NULL, NULL) == IceProcessMessagesIOError) {
                /* The client went away without a closing message, so closeConnection didn't run
                   and its cleanup is done here. client is NULL if the session protocol was never
                   set up. */
                if (client) SmsCleanUp(client);
                IceSetShutdownNegotiation(clientIce, False);
                IceCloseConnection(clientIce);
                client = NULL;
                clientIce = NULL;
                closed = 1;
            }
        }
        if (closed) {
            say("closed");
            return 0;
        }
        for (int i = first; i < n; ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            IceAcceptStatus status;
            IceConn ice = IceAcceptConnection(listeners[i - first], &status);
            if (!ice) continue;
            IceConnectStatus state;
            /* IceAcceptConnection returns before the handshake is over, so messages are processed
               until the status is settled. An I/O error leaves state at IceConnectPending, and the
               connection is closed below. */
            while ((state = IceConnectionStatus(ice)) == IceConnectPending) {
                if (IceProcessMessages(ice, NULL, NULL) == IceProcessMessagesIOError) break;
            }
            if (state == IceConnectAccepted) clientIce = ice;
            else IceCloseConnection(ice);
        }
    }
}
