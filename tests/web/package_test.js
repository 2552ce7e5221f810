// The web package, ringmend-<version>-web.zip, unpacked into a scratch
// folder and opened from the disk, re-dates the example as the native
// program does.
//   RINGMEND_WEB_PACKAGE=<the .zip> node --test tests/web/package_test.js
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const harness = require('./harness');
const page = require('./page');

const zip = process.env.RINGMEND_WEB_PACKAGE;

test('the unpacked package runs the example from file:// as the native program does',
  { skip: !zip && 'no package named in RINGMEND_WEB_PACKAGE' }, async () => {
  assert.ok(fs.existsSync(zip), `${zip} exists`);
  const scratch = harness.scratchFolder('package');
  const browser = await harness.launchBrowser(scratch);
  try {
    childProcess.execFileSync('unzip', ['-q', path.resolve(zip), '-d', 'unpacked'], { cwd: scratch });
    const [folder] = fs.readdirSync(path.join(scratch, 'unpacked'));
    const site = path.join(scratch, 'unpacked', folder);
    assert.deepEqual(fs.readdirSync(site).sort(), ['LICENSE', 'index.html', 'ringmend-engine.js', 'ringmend.css', 'ringmend.js']);
    const example = path.join(harness.root, 'examples', 'site.rwl');
    const tab = await harness.openPage(browser, `file://${site}/index.html`, path.join(scratch, 'downloads'));
    await page.chooseFiles(tab, [example]);
    await page.chooseYears(tab, 'last-year', '2020');
    await page.setOptions(tab, { plot: false });
    await page.run(tab);
    const expected = harness.runNative(scratch, ['--last-year', '2020', 'site.rwl'], [{ name: 'site.rwl', from: example }]);
    const file = await tab.download(() => tab.click('.downloads a'));
    assert.equal(file.name, 'site.rwl_inc.txt');
    assert.ok(file.bytes.equals(expected.outputs.get('site.rwl_inc.txt')), 'site.rwl_inc.txt as the native program writes it');
    assert.deepEqual((await page.shown(tab)).files[0].messages, expected.out);
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
