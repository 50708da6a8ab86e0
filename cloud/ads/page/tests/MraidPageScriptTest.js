'use strict';
// The MRAID page script in a fresh page for each test: a minimal document
// that records the "js-call:" frames the script creates, and the native
// side played by calling mraidbridge as the web view does.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const scriptPath = process.env.MRAID_PAGE_SCRIPT || path.join(__dirname, '..', 'mraid.js');
const scriptText = fs.readFileSync(scriptPath, 'utf8');

function newPage() {
  const calls = [];
  const root = {
    appendChild(element) {
      element.parentNode = root;
      calls.push(element.attributes.src);
    },
    removeChild(element) {
      element.parentNode = null;
    },
  };
  const document = {
    documentElement: root,
    createElement(tag) {
      assert.strictEqual(tag, 'IFRAME');
      return { attributes: {}, setAttribute(name, value) { this.attributes[name] = value; } };
    },
  };
  const context = vm.createContext({ document, encodeURIComponent, isNaN, String, Array });
  context.window = context;
  vm.runInContext(scriptText, context);
  const errors = [];
  context.mraid.addEventListener('error', (message, action) => errors.push([message, action]));
  const native = (changes) => context.mraidbridge.fireChangeEvent(changes);
  // What the web view sends when the page has loaded.
  const loaded = (state = 'default') => {
    native({ state });
    native({ screenSize: { width: 480, height: 320 }, maxSize: { width: 480, height: 320 },
             support: { inlineVideo: 'true' }, placementType: 'inline' });
    context.mraidbridge.fireReadyEvent();
  };
  return { mraid: context.mraid, bridge: context.mraidbridge, calls, errors, native, loaded };
}

test('the objects, constants and starting state', () => {
  const { mraid } = newPage();
  assert.strictEqual(mraid.getVersion(), '2.0');
  assert.strictEqual(mraid.getState(), 'loading');
  assert.strictEqual(mraid.getPlacementType(), 'unknown');
  assert.strictEqual(mraid.isViewable(), false);
  assert.strictEqual(mraid.STATES.RESIZED, 'resized');
  assert.strictEqual(mraid.EVENTS.VIEWABLECHANGE, 'viewableChange');
  assert.strictEqual(mraid.CLOSE_BUTTON_POSITION.BOTTOMCENTER, 'bottom-center');
  assert.deepStrictEqual({ ...mraid.getResizeProperties() },
    { width: -1, height: -1, offsetX: -1, offsetY: -1, customClosePosition: 'top-right', allowOffscreen: true });
  assert.deepStrictEqual({ ...mraid.getExpandProperties() },
    { width: -1, height: -1, useCustomClose: false, isModal: true });
  assert.deepStrictEqual({ ...mraid.getOrientationProperties() },
    { allowOrientationChange: false, forceOrientation: 'none' });
});

test('the first change from loading to default broadcasts nothing, later ones do', () => {
  const { mraid, native } = newPage();
  const states = [];
  mraid.addEventListener('stateChange', (s) => states.push(s));
  native({ state: 'default' });
  assert.deepStrictEqual(states, []);
  native({ state: 'expanded' });
  native({ state: 'default' });
  assert.deepStrictEqual(states, ['expanded', 'default']);
  assert.strictEqual(mraid.getState(), 'default');
});

test('values are ready when "ready" arrives and supports answers a string', () => {
  const { mraid, loaded } = newPage();
  let seen = null;
  mraid.addEventListener('ready', function () {
    seen = {
      screen: { ...mraid.getScreenSize() }, max: { ...mraid.getMaxSize() },
      placement: mraid.getPlacementType(), video: mraid.supports('inlineVideo'), other: mraid.supports('sms'),
    };
  });
  loaded();
  assert.deepStrictEqual(seen, {
    screen: { width: 480, height: 320 }, max: { width: 480, height: 320 },
    placement: 'inline', video: 'true', other: undefined,
  });
});

test('viewable arrives as a string and is broadcast', () => {
  const { mraid, native } = newPage();
  const seen = [];
  mraid.addEventListener('viewableChange', (v) => seen.push(v));
  native({ viewable: 'true' });
  assert.strictEqual(mraid.isViewable(), 'true');
  native({ viewable: 'false' });
  assert.deepStrictEqual(seen, ['true', 'false']);
});

test('positions: sizeChange and the first position kept as default', () => {
  const { mraid, native } = newPage();
  const sizes = [];
  mraid.addEventListener('sizeChange', (w, h) => sizes.push([w, h]));
  native({ currentPosition: { x: 0, y: 0, width: 320, height: 50 } });
  native({ currentPosition: { x: 0, y: 0, width: 480, height: 320 } });
  assert.deepStrictEqual(sizes, [[320, 50], [480, 320]]);
  assert.deepStrictEqual({ ...mraid.getDefaultPosition() }, { x: 0, y: 0, width: 320, height: 50 });
  assert.deepStrictEqual({ ...mraid.getCurrentPosition() }, { x: 0, y: 0, width: 480, height: 320 });
});

test('commands reach the native side as js-call frames', () => {
  const { mraid, calls, loaded } = newPage();
  loaded();
  mraid.open('https://shop.test/?a=1&b=2');
  mraid.playVideo('https://ads.test/v.mp4');
  mraid.useCustomClose(true);
  mraid.setResizeProperties({ width: 300, height: 60, offsetX: -3, offsetY: 10, allowOffscreen: false });
  mraid.resize();
  mraid.close();
  assert.deepStrictEqual(calls, [
    'js-call:open?url=https%3A%2F%2Fshop.test%2F%3Fa%3D1%26b%3D2',
    'js-call:playVideo?url=https%3A%2F%2Fads.test%2Fv.mp4',
    'js-call:useCustomClose?useCustomClose=true',
    'js-call:resize?width=300&height=60&offsetX=-3&offsetY=10&customClosePosition=top-right&allowOffscreen=false',
    'js-call:close',
  ]);
  assert.strictEqual(mraid.getExpandProperties().useCustomClose, true);
});

test('expand sends -1 before a maximum size, then the maximum size, then what the page set', () => {
  const { mraid, calls, native } = newPage();
  mraid.expand();
  native({ maxSize: { width: 480, height: 320 } });
  mraid.expand('https://ads.test/part 2');
  mraid.setExpandProperties({ width: 200, height: '100', useCustomClose: true, isModal: false });
  native({ maxSize: { width: 1024, height: 768 } });
  mraid.expand();
  assert.deepStrictEqual(calls, [
    'js-call:expand?url=&width=-1&height=-1&useCustomClose=false',
    'js-call:expand?url=https%3A%2F%2Fads.test%2Fpart%202&width=480&height=320&useCustomClose=false',
    'js-call:expand?url=&width=200&height=100&useCustomClose=true',
  ]);
  assert.strictEqual(mraid.getExpandProperties().isModal, true, 'isModal is checked, not stored');
});

test('validation errors store nothing', () => {
  const { mraid, calls, errors } = newPage();
  mraid.setResizeProperties({ width: 40, height: 60 });
  mraid.resize();
  mraid.setExpandProperties({ width: 10, colour: 'red' });
  mraid.setExpandProperties({ useCustomClose: 'yes' });
  mraid.setResizeProperties({ width: 'abc' });
  assert.deepStrictEqual(errors, [
    ['Value of property width<40> is not valid type.', 'setResizeProperties'],
    ['Resize properties are not set', 'resize'],
    ['Invalid property specified - colour.', 'setExpandProperties'],
    ['Value of property useCustomClose<yes> is not valid type.', 'setExpandProperties'],
    ['Value of property width<abc> is not valid type.', 'setResizeProperties'],
  ]);
  assert.strictEqual(mraid.getResizeProperties().height, -1);
  assert.strictEqual(mraid.getExpandProperties().width, -1);
  assert.deepStrictEqual(calls, []);
});

test('refusals by state and unsupported features', () => {
  const { mraid, native, errors, calls } = newPage();
  native({ state: 'expanded' });
  mraid.expand();
  mraid.setResizeProperties({ width: 60, height: 60 });
  mraid.resize();
  native({ state: 'hidden' });
  mraid.close();
  mraid.open();
  mraid.setOrientationProperties({});
  mraid.createCalendarEvent({});
  mraid.storePicture('x');
  assert.deepStrictEqual(errors, [
    ['Ad is already expanded', 'expand'],
    ['Ad is in expanded state', 'resize'],
    ['Ad is already hidden', 'close'],
    ['URL is required.', 'open'],
    ['setOrientationProperties not supported', 'setOrientationProperties'],
    ['createCalendarEvent is not supported', 'createCalendarEvent'],
    ['storePicture is not supported', 'storePicture'],
  ]);
  assert.deepStrictEqual(calls, []);
});

test('listeners: known events only, one per source text, removal', () => {
  const { mraid, native, errors } = newPage();
  mraid.addEventListener('bogus', () => {});
  mraid.addEventListener('stateChange');
  const seen = [];
  const listener = (s) => seen.push(s);
  mraid.addEventListener('stateChange', listener);
  mraid.addEventListener('stateChange', listener);
  mraid.removeEventListener('stateChange', listener);
  native({ state: 'expanded' });
  assert.deepStrictEqual(seen, []);
  mraid.removeEventListener('sizeChange', listener);
  mraid.removeEventListener();
  mraid.addEventListener('stateChange', listener);
  mraid.removeEventListener('stateChange');
  native({ state: 'default' });
  assert.deepStrictEqual(seen, []);
  assert.deepStrictEqual(errors, [
    ['Unknown event: bogus', 'addEventListener'],
    ['Both event and listener are required.', 'addEventListener'],
    ['No listeners currently registered for event', 'removeEventListener'],
    ['Must specify an event.', 'removeEventListener'],
  ]);
});

test('a listener that throws ends only that broadcast', () => {
  const { mraid, native } = newPage();
  const seen = [];
  mraid.addEventListener('stateChange', (s) => seen.push('first ' + s));
  mraid.addEventListener('stateChange', () => { throw new Error('boom'); });
  mraid.addEventListener('stateChange', (s) => seen.push('third ' + s));
  native({ state: 'expanded' });
  native({ state: 'resized' });
  assert.deepStrictEqual(seen, ['first expanded', 'first resized']);
});
