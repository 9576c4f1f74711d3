#!/usr/bin/python3
# Prints every key and button event the X server receives from any client,
# one line each ("KeyPress 38", "ButtonRelease 1"), through the RECORD
# extension; "ready" once recording runs. Stopped by a signal.
from Xlib import X, display
from Xlib.ext import record
from Xlib.protocol import rq

NAMES = {X.KeyPress: 'KeyPress', X.KeyRelease: 'KeyRelease',
         X.ButtonPress: 'ButtonPress', X.ButtonRelease: 'ButtonRelease'}

control = display.Display()
context = control.record_create_context(0, [record.AllClients], [{
    'core_requests': (0, 0), 'core_replies': (0, 0),
    'ext_requests': (0, 0, 0, 0), 'ext_replies': (0, 0, 0, 0),
    'delivered_events': (0, 0), 'device_events': (X.KeyPress, X.ButtonRelease),
    'errors': (0, 0), 'client_started': False, 'client_died': False}])
control.sync()


def received(reply):
    if reply.category == record.StartOfData:
        print('ready', flush=True)
        return
    if reply.category != record.FromServer:
        return
    data = reply.data
    while data:
        event, data = rq.EventField(None).parse_binary_value(data, control.display, None, None)
        if event.type in NAMES:
            print(NAMES[event.type], event.detail, flush=True)


display.Display().record_enable_context(context, received)
