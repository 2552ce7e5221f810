// Times the page in headless Chromium on one file: from the click on Run to
// the first download link, in fresh pages, and prints the median in seconds.
//   node bench/web_timing.js FILE RUNS   (the page built by the web preset)
'use strict';

const path = require('path');
const harness = require('../tests/web/harness');
const page = require('../tests/web/page');

async function main() {
  const [file, runs = '3'] = process.argv.slice(2);
  const scratch = harness.scratchFolder('timing');
  const browser = await harness.launchBrowser(scratch);
  const seconds = [];
  try {
    for (let k = 0; k < Number(runs); ++k) {
      const tab = await harness.openPage(browser, `file://${harness.siteFolder()}/index.html`, path.join(scratch, `d${k}`));
      await page.chooseFiles(tab, [path.resolve(file)]);
      const start = process.hrtime.bigint();
      await tab.click('#run');
      await tab.waitForSelector('.downloads a', { timeout: 600000 });
      seconds.push(Number(process.hrtime.bigint() - start) / 1e9);
      await tab.close();
    }
  } finally {
    await browser.close();
    require('fs').rmSync(scratch, { recursive: true, force: true });
  }
  seconds.sort((a, b) => a - b);
  console.log(seconds[Math.floor((seconds.length - 1) / 2)].toFixed(2));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
