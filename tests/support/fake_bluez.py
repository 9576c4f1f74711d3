'''A fake bluetoothd for Fernwink's tests and demo (a python3-dbusmock template)

It offers what Fernwink uses of BlueZ: the object tree with adapters and
devices, ProfileManager1.RegisterProfile/UnregisterProfile, and a
Device1.ConnectProfile that makes a connected Unix socket, hands one end to
the registered profile's NewConnection and answers after NewConnection has
returned, as BlueZ does with its RFCOMM socket. The other end is the phone:
a socket the fake keeps (PhoneSend, PhoneReceived, DropLink, ResetLink),
or a connection to a phone listening on a Unix socket (SetPhoneSocket, for
fernwink-phonesim --socket).

Run: python3 -m dbusmock --system --template tests/support/fake_bluez.py
on a bus named by DBUS_SYSTEM_BUS_ADDRESS. Its controls are the methods of
org.bluez.Mock on /.
'''

import os
import select
import socket

import dbus
import dbus.service

from dbusmock import OBJECT_MANAGER_IFACE, mockobject

BUS_NAME = 'org.bluez'
MAIN_OBJ = '/'
MAIN_IFACE = 'org.bluez.Mock'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

ADAPTER_IFACE = 'org.bluez.Adapter1'
DEVICE_IFACE = 'org.bluez.Device1'
PROFILE_MANAGER_IFACE = 'org.bluez.ProfileManager1'
PROFILE_IFACE = 'org.bluez.Profile1'

# A program outside the test that holds a profile (HoldProfile).
OTHER_PROGRAM = ':other.program'


def error(name, message):
    return dbus.exceptions.DBusException(message, name=name)


class ProfileManager(dbus.service.Object):
    '''/org/bluez: the profiles registered, each by its owner's unique name.'''

    # dbusmock looks a method up in `methods` first; empty sends it to
    # dbus-python's own lookup of the decorated methods.
    methods = {}
    interface = PROFILE_MANAGER_IFACE

    def __init__(self, connection):
        super().__init__(connection, '/org/bluez')
        self.profiles = []  # (owner, path, uuid, options)

    @dbus.service.method(PROFILE_MANAGER_IFACE, in_signature='osa{sv}', out_signature='', sender_keyword='sender')
    def RegisterProfile(self, path, uuid, options, sender=None):
        for owner, known_path, known_uuid, _ in self.profiles:
            if known_uuid.lower() == uuid.lower():
                raise error('org.bluez.Error.AlreadyExists', 'UUID already registered')
            if owner == sender and known_path == path:
                raise error('org.bluez.Error.AlreadyExists', 'Already Exists')
        self.profiles.append((str(sender), str(path), str(uuid), dict(options)))

    @dbus.service.method(PROFILE_MANAGER_IFACE, in_signature='o', out_signature='', sender_keyword='sender')
    def UnregisterProfile(self, path, sender=None):
        for entry in self.profiles:
            if entry[0] == sender and entry[1] == path:
                self.profiles.remove(entry)
                return
        raise error('org.bluez.Error.DoesNotExist', 'Does Not Exist')

    def holder(self, uuid):
        for owner, path, known_uuid, _ in self.profiles:
            if known_uuid.lower() == uuid.lower():
                return owner, path
        return None


def manager():
    return mockobject.objects['/']


def emit_properties(obj, interface, changed):
    obj.EmitSignal(dbus.PROPERTIES_IFACE, 'PropertiesChanged', 'sa{sv}as', [interface, changed, []])


def device_by_address(address):
    for path, obj in mockobject.objects.items():
        props = obj.props.get(DEVICE_IFACE)
        if props and str(props['Address']).upper() == address.upper():
            return path, obj
    raise error('org.bluez.Mock.NoSuchDevice', 'no device ' + address)


def set_connected(device, connected):
    device.props[DEVICE_IFACE]['Connected'] = dbus.Boolean(connected, variant_level=1)
    emit_properties(device, DEVICE_IFACE, {'Connected': dbus.Boolean(connected, variant_level=1)})


def drain(link):
    try:
        while select.select([link], [], [], 0)[0] and link.recv(4096):
            pass
    except OSError:
        pass


def close_link(device, how='shutdown'):
    link = getattr(device, 'link', None)
    device.link = None
    if link is None:
        return
    if how == 'shutdown':
        # The phone has read what came before it hangs up: the program sees
        # the end (EOF), not a reset.
        drain(link)
        try:
            link.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
    link.close()
    set_connected(device, False)


def ConnectProfile(device, uuid):
    props = device.props[DEVICE_IFACE]
    adapter = mockobject.objects[str(props['Adapter'])]
    if not bool(adapter.props[ADAPTER_IFACE]['Powered']):
        raise error('org.bluez.Error.NotReady', 'Resource Not Ready')
    if device.connect_error:
        raise error(*device.connect_error)
    if uuid.lower() not in [str(u).lower() for u in props['UUIDs']]:
        raise error('org.bluez.Error.NotAvailable', 'br-connection-profile-unavailable')
    holder = manager().profile_manager.holder(uuid)
    if holder is None or holder[0] == OTHER_PROGRAM:
        raise error('org.bluez.Error.Failed', 'br-connection-profile-unavailable')
    close_link(device)
    if manager().phone_socket:
        ours = None
        theirs = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            theirs.connect(manager().phone_socket)
        except OSError as e:
            theirs.close()
            raise error('org.bluez.Error.Failed', 'br-connection-page-timeout') from e
        # The fake keeps a second handle on the socket, to drop it.
        ours = socket.socket(fileno=os.dup(theirs.fileno()))
    else:
        ours, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_STREAM)
    owner, path = holder
    profile = dbus.Interface(manager().connection.get_object(owner, path, introspect=False), PROFILE_IFACE)
    try:
        profile.NewConnection(dbus.ObjectPath(device.__dbus_object_path__), dbus.types.UnixFd(theirs),
                              dbus.Dictionary({}, signature='sv'), timeout=10)
    except dbus.exceptions.DBusException as e:
        ours.close()
        theirs.close()
        raise error('org.bluez.Error.Failed', 'NewConnection: ' + e.get_dbus_name()) from e
    theirs.close()
    ours.setblocking(False)
    device.link = ours
    device.link_owner = holder
    set_connected(device, True)


def DisconnectProfile(device, uuid):
    holder = getattr(device, 'link_owner', None)
    if device.link is not None and holder is not None:
        # BlueZ asks the profile first; the profile's owner may be gone.
        profile = dbus.Interface(manager().connection.get_object(holder[0], holder[1], introspect=False),
                                 PROFILE_IFACE)
        try:
            profile.RequestDisconnection(dbus.ObjectPath(device.__dbus_object_path__), timeout=2)
        except dbus.exceptions.DBusException:
            pass
    close_link(device)


def load(mock, _parameters):
    mock.profile_manager = ProfileManager(mock.connection)
    mock.phone_socket = ''
    mock.AddMethods(MAIN_IFACE, [
        ('AddAdapter', 's', 'o', AddAdapter),
        ('SetPowered', 'sb', '', SetPowered),
        ('AddPhone', 'sssasb', 'o', AddPhone),
        ('RemovePhone', 's', '', RemovePhone),
        ('SetPaired', 'sb', '', SetPaired),
        ('SetConnectError', 'sss', '', SetConnectError),
        ('SetPhoneSocket', 's', '', SetPhoneSocket),
        ('HoldProfile', 's', '', HoldProfile),
        ('Profiles', '', 'as', Profiles),
        ('PhoneSend', 'say', '', PhoneSend),
        ('PhoneReceived', 's', 'ay', PhoneReceived),
        ('PhoneSeesEnd', 's', 'b', PhoneSeesEnd),
        ('DropLink', 's', '', DropLink),
        ('ResetLink', 's', '', ResetLink),
        ('RequestDisconnection', 's', '', RequestDisconnection),
    ])


def AddAdapter(mock, name):
    path = '/org/bluez/' + name
    props = {
        'Address': dbus.String('00:AA:00:00:00:0' + name[-1], variant_level=1),
        'Alias': dbus.String('fernwink-test', variant_level=1),
        'Powered': dbus.Boolean(True, variant_level=1),
    }
    mock.AddObject(path, ADAPTER_IFACE, props, [])
    mock.EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesAdded', 'oa{sa{sv}}', [dbus.ObjectPath(path), {ADAPTER_IFACE: props}])
    return dbus.ObjectPath(path)


def SetPowered(_mock, name, powered):
    adapter = mockobject.objects['/org/bluez/' + name]
    adapter.props[ADAPTER_IFACE]['Powered'] = dbus.Boolean(powered, variant_level=1)
    emit_properties(adapter, ADAPTER_IFACE, {'Powered': dbus.Boolean(powered, variant_level=1)})


def AddPhone(mock, adapter_name, address, alias, uuids, paired):
    adapter_path = '/org/bluez/' + adapter_name
    path = adapter_path + '/dev_' + address.replace(':', '_').upper()
    props = {
        'Address': dbus.String(address, variant_level=1),
        'Alias': dbus.String(alias, variant_level=1),
        'Name': dbus.String(alias, variant_level=1),
        'Adapter': dbus.ObjectPath(adapter_path, variant_level=1),
        'Paired': dbus.Boolean(paired, variant_level=1),
        'Connected': dbus.Boolean(False, variant_level=1),
        'UUIDs': dbus.Array(uuids, signature='s', variant_level=1),
    }
    mock.AddObject(path, DEVICE_IFACE, props, [
        ('ConnectProfile', 's', '', ConnectProfile),
        ('DisconnectProfile', 's', '', DisconnectProfile),
    ])
    device = mockobject.objects[path]
    device.link = None
    device.link_owner = None
    device.connect_error = None
    mock.EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesAdded', 'oa{sa{sv}}', [dbus.ObjectPath(path), {DEVICE_IFACE: props}])
    return dbus.ObjectPath(path)


def RemovePhone(mock, address):
    path, device = device_by_address(address)
    # BlueZ's RemoveDevice ends the device's links first.
    close_link(device)
    mock.RemoveObject(path)
    mock.EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesRemoved', 'oas', [dbus.ObjectPath(path), [DEVICE_IFACE]])


def SetPaired(_mock, address, paired):
    _, device = device_by_address(address)
    device.props[DEVICE_IFACE]['Paired'] = dbus.Boolean(paired, variant_level=1)
    emit_properties(device, DEVICE_IFACE, {'Paired': dbus.Boolean(paired, variant_level=1)})


def SetConnectError(_mock, address, name, message):
    '''ConnectProfile fails with this error from now on; an empty name ends it.'''
    _, device = device_by_address(address)
    device.connect_error = (str(name), str(message)) if name else None


def SetPhoneSocket(mock, path):
    mock.phone_socket = str(path)


def HoldProfile(mock, uuid):
    mock.profile_manager.profiles.append((OTHER_PROGRAM, '/other/profile', str(uuid), {}))


def Profiles(mock):
    return dbus.Array([f'{owner} {path} {uuid} {options.get("Role", "")}'
                       for owner, path, uuid, options in mock.profile_manager.profiles], signature='s')


def link_of(address):
    _, device = device_by_address(address)
    if device.link is None:
        raise error('org.bluez.Mock.NoLink', 'no link to ' + address)
    return device


def PhoneSend(_mock, address, data):
    link_of(address).link.sendall(bytes(data))


def PhoneReceived(_mock, address):
    link = link_of(address).link
    data = b''
    while select.select([link], [], [], 0)[0]:
        chunk = link.recv(4096)
        if not chunk:
            break
        data += chunk
    return dbus.ByteArray(data)


def PhoneSeesEnd(_mock, address):
    '''Whether the program's end of the link has closed (what is unread is read and dropped).'''
    link = link_of(address).link
    while select.select([link], [], [], 0)[0]:
        try:
            if not link.recv(4096):
                return True
        except ConnectionResetError:
            return True
    return False


def DropLink(_mock, address):
    '''The phone goes out of reach: both ends see the link end.'''
    close_link(link_of(address), 'shutdown')


def ResetLink(_mock, address):
    '''The link breaks with data in flight: the phone's end goes with what
    the program sent unread, which the program's end sees as a reset.'''
    close_link(link_of(address), 'close')


def RequestDisconnection(mock, address):
    path, device = device_by_address(address)
    owner, profile_path = link_of(address).link_owner
    profile = dbus.Interface(mock.connection.get_object(owner, profile_path, introspect=False), PROFILE_IFACE)
    profile.RequestDisconnection(dbus.ObjectPath(path), timeout=5)
