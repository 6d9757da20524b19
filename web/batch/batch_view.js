// SPDX-License-Identifier: MIT
// The batch view: a CSV file in, the command line's batch and calculation
// sheet out, computed in a worker so that the page stays responsive. The
// file never leaves the computer.
//
//   mountBatchView(element) fills the element with the view and returns
//   {element, runner}; mountBatchView(element, {SOURCE_DATE_EPOCH: …})
//   gives the program those environment variables (a fixed sheet date). The view's root keeps its state in data-state:
//   starting, idle, running, done, failed, cancelled.

const BATCH_METHODS = [
  ['', '按文件的 method 列'],
  ['hydraulics', '实用水力学公式法'],
  ['daubuisson', '道不松公式法'],
  ['cao-ruizhang', '曹瑞章公式法'],
  ['li-fujun', '李付军公式法'],
  ['all', '四种公式并列（all）'],
];

function batchElement(tag, attributes, children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes || {})) {
    if (key === 'text') node.textContent = value;
    else node.setAttribute(key, value);
  }
  for (const child of children || []) node.append(child);
  return node;
}

function addBatchViewStyle() {
  if (document.getElementById('orvandel-batch-style')) return;
  const style = batchElement('style', { id: 'orvandel-batch-style' });
  style.textContent = VIEW_STYLE;
  document.head.append(style);
}

// The file's name without its extension, for the names of the downloads.
function batchStem(name) {
  return name.replace(/\.[^.]*$/, '') || name;
}

function mountBatchView(root, environment) {
  addBatchViewStyle();
  const runner = createBatchRunner(environment);
  const picker = batchElement('input', {
    type: 'file', accept: '.csv,.txt,text/csv', name: 'file', 'aria-label': '选择 CSV 文件' });
  const fileName = batchElement('span', { class: 'orv-batch-file-name', text: '未选择文件' });
  // The file input itself is hidden from sight, not from keys or readers:
  // its label is the button and the place to drop a file.
  const drop = batchElement('label', { class: 'orv-batch-drop' }, [
    picker,
    batchElement('span', { class: 'orv-batch-choose', text: '选择文件…' }),
    batchElement('span', { text: '或把 CSV 文件拖到这里' }),
    fileName,
  ]);
  const method = batchElement('select', { name: 'method' },
    BATCH_METHODS.map(([value, text]) => batchElement('option', { value, text })));
  const adopt = batchElement('select', { name: 'adopt' }, [
    batchElement('option', { value: 'root', text: '方程收敛解（root）' }),
    batchElement('option', { value: 'window', text: '窗口试算值（window）' }),
  ]);
  const vary = batchElement('input', { type: 'text', name: 'vary', placeholder: '如 Q=1000:2000:11', spellcheck: 'false' });
  const excel = batchElement('input', { type: 'checkbox', name: 'excel' });
  const sheet = batchElement('input', { type: 'checkbox', name: 'sheet' });
  sheet.checked = true;
  const runButton = batchElement('button', { type: 'button', name: 'run', text: '开始计算' });
  const cancelButton = batchElement('button', { type: 'button', name: 'cancel', text: '取消' });
  const progress = batchElement('progress', { max: '100', value: '0' });
  const status = batchElement('span', { class: 'orv-batch-status', role: 'status', 'aria-live': 'polite' });
  const messages = batchElement('pre', { class: 'orv-batch-messages', 'aria-label': '程序的提示' });
  const resultLink = batchElement('a', { class: 'orv-batch-result', text: '下载结果 CSV' });
  const sheetLink = batchElement('a', { class: 'orv-batch-sheet', text: '下载计算书' });

  const field = (text, control) => batchElement('label', { class: 'orv-batch-field' }, [
    batchElement('span', { text }), control]);
  const tick = (control, text) => batchElement('label', { class: 'orv-batch-tick' }, [
    control, batchElement('span', { text })]);
  const view = batchElement('section', { class: 'orv-batch', 'aria-label': '批量计算' }, [
    batchElement('h2', { text: '批量计算' }),
    batchElement('p', { class: 'orv-batch-note',
      text: 'CSV 文件每行一座桥，逐行计算 ΔZ，结果与 orvandel-cli batch 逐字相同。' +
            '文件只在本机的浏览器中计算，不上传。' }),
    drop,
    batchElement('div', { class: 'orv-batch-options' }, [
      field('计算方法', method),
      field('采用值', adopt),
      field('变化输入（--vary）', vary),
      tick(excel, '供 Excel 打开（UTF-8 带签名）'),
      tick(sheet, '同时生成计算书（至多 1000 行）'),
    ]),
    batchElement('div', { class: 'orv-batch-actions' }, [runButton, cancelButton, progress, status]),
    messages,
    batchElement('div', { class: 'orv-batch-downloads' }, [resultLink, sheetLink]),
  ]);
  root.append(view);

  let chosen = null;
  const links = [];

  function setState(state, text) {
    // A button that is disabled while it has the focus drops it to the
    // page: the focus comes back to what follows from the state.
    const dropped = view.contains(document.activeElement) || document.activeElement === document.body;
    view.dataset.state = state;
    status.textContent = text;
    const running = state === 'running';
    runButton.disabled = running || state === 'starting' || !chosen;
    cancelButton.disabled = !running;
    for (const control of [picker, method, adopt, vary, excel, sheet]) control.disabled = running;
    if (!dropped || document.activeElement !== document.body) return;
    if (running) cancelButton.focus();
    else if (state === 'done') resultLink.focus();
    else if (!runButton.disabled) runButton.focus();
  }

  function clearDownloads() {
    for (const url of links.splice(0)) URL.revokeObjectURL(url);
    for (const link of [resultLink, sheetLink]) {
      link.removeAttribute('href');
      link.removeAttribute('download');
      link.hidden = true;
    }
  }

  function offer(link, bytes, type, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    links.push(url);
    link.href = url;
    link.download = name;
    link.hidden = false;
  }

  function choose(file) {
    if (!file) return;
    chosen = file;
    fileName.textContent = file.name + '（' + file.size.toLocaleString('zh-CN') + ' 字节）';
    clearDownloads();
    messages.textContent = '';
    progress.value = 0;
    setState('idle', '可以开始计算');
  }

  async function run() {
    if (!chosen || runner.running()) return;
    const file = chosen;
    clearDownloads();
    messages.textContent = '';
    progress.value = 0;
    setState('running', '正在计算…');
    const options = {
      method: method.value,
      adopt: adopt.value === 'root' ? '' : adopt.value,
      vary: vary.value.trim(),
      excel: excel.checked,
      sheet: sheet.checked,
    };
    try {
      const bytes = await file.arrayBuffer();
      const result = await runner.run(file.name, bytes, options, (done, total) => {
        progress.value = total > 0 ? Math.floor((100 * done) / total) : 0;
        status.textContent = '正在计算… 已读 ' + progress.value + '%';
      });
      messages.textContent = new TextDecoder().decode(result.errors);
      if (result.status === 2) {
        setState('failed', '未能完成计算，见下面的提示');
        return;
      }
      progress.value = 100;
      offer(resultLink, result.output, 'text/csv', batchStem(file.name) + '-结果.csv');
      if (result.sheet) offer(sheetLink, result.sheet, 'text/html', result.sheetName);
      setState('done', result.status === 0 ? '计算完成' : '计算完成，有的行有提示，见各行的 message');
    } catch (error) {
      if (error.cancelled) {
        setState('cancelled', '已取消');
      } else {
        messages.textContent = String(error.message || error);
        setState('failed', '计算中断');
      }
    }
  }

  picker.addEventListener('change', () => choose(picker.files[0]));
  drop.addEventListener('dragover', (event) => {
    event.preventDefault();
    drop.classList.add('orv-batch-dragging');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('orv-batch-dragging'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('orv-batch-dragging');
    choose(event.dataTransfer.files[0]);
  });
  runButton.addEventListener('click', run);
  cancelButton.addEventListener('click', () => runner.cancel());

  clearDownloads();
  setState('starting', '正在准备…');
  runner.ready.then(
    () => setState('idle', chosen ? '可以开始计算' : '请选择文件'),
    (error) => {
      messages.textContent = String(error.message || error);
      setState('failed', '无法启动计算');
    });
  return { element: view, runner };
}
